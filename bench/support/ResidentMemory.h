#pragma once

// The memory of this process that is in RAM now (VmRSS), and the most it has
// been (VmHWM), in MiB; 0 where /proc cannot tell.
double ResidentMebibytes();
double PeakResidentMebibytes();
