// libtiff's errors and warnings during one page count or load: our handlers count each notice
// and pass it on to the library's handlers, which show it in a message box captioned with the
// module and "Error" or "Warning"; the warning limit comes from ZEL_TIFF_MAX_WARNINGS. The
// handlers stay installed for the process once set.
#pragma once

// Installs the handlers at the first call; at every call resets the counts and, when
// ZEL_TIFF_MAX_WARNINGS is set, takes its value (not a number: 0; negative: 0) as the limit.
void ResetTiffNotices();
int TiffErrorCount();
int TiffWarningCount();
int TiffWarningLimit();
// True (after writing the standard-error line) when the warnings of this load passed the limit.
bool TooManyTiffWarnings();
