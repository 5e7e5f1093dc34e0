// The 4,096-byte reserve that gives the exit path memory to work with.
#pragma once

bool LBL_TakeReserve();
void LBL_ReleaseReserve();
