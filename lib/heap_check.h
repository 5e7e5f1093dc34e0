// The "heap" switch's debugging aid, run on every event request.
#pragma once

void LBL_TakeNullGuard();
void LB_HeapCheck();

// The guarded bytes, for tests that simulate a stray write.
unsigned char* LBL_NullGuardArea();
