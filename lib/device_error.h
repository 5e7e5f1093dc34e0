// File operations that fail in a way the user can mend go through the
// critical-error rules: a read-only file system counts as a write-protected
// drive, a failing or vanished medium as a drive error, both with Retry
// allowed. Anything else (a read-only file, a full disk) is an ordinary
// failure for the caller to handle.
#pragma once

// errnoValue: the failed operation's errno. Returns true when the user chose
// Retry; false when the error is not a device error. An Abort ends the
// program (exit code 1) after the library has stopped.
bool LB_RetryDeviceError(int errnoValue);

// Whether an errno names a device failure that Retry may mend.
bool LB_IsDeviceError(int errnoValue);
