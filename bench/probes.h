#pragma once

namespace bench {

// What the memory probe prints, in KiB: peak resident size after twenty switches, resident size
// after the first, the twentieth and the fortieth switch (a second round through the same
// games: what it adds is growth that warming up does not explain), and the sprite cache's size
// after the twentieth.
struct MemoryReport {
  long peakKiB = 0, firstKiB = 0, lastKiB = 0, secondRoundKiB = 0, cacheKiB = 0;
};

// `bench --probe start|memory WxH --content DIR`: runs one measurement in a fresh process and
// prints its result on one line. Returns the exit status.
int runProbe(int argc, char** argv);

}  // namespace bench
