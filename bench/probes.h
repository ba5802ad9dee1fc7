#pragma once

namespace bench {

// What the memory probe prints, in KiB: peak resident size, resident size after the first and
// after the twentieth switch, and the sprite cache's size at the end.
struct MemoryReport {
  long peakKiB = 0, firstKiB = 0, lastKiB = 0, cacheKiB = 0;
};

// `bench --probe start|memory WxH --content DIR`: runs one measurement in a fresh process and
// prints its result on one line. Returns the exit status.
int runProbe(int argc, char** argv);

}  // namespace bench
