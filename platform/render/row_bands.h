#pragma once

#include <functional>

namespace render {

// Drawing split by rows of the target: bands of rows run on a few threads beside the caller,
// which takes bands too, so a draw never waits on a thread that is not running. Each row lies
// in exactly one band and a band draws everything in its rows in order, so the pixels come out
// as one thread makes them, however the bands fall to the threads.
class RowBands {
  public:
    // Calls work(first, last) once for each band of at most `bandRows` rows covering
    // [first, last), and returns when every band is done. Not re-entrant.
    static void run(int first, int last, int bandRows, const std::function<void(int, int)>& work);
    // Whether draws go in bands: there are threads beside the caller and bands are not
    // switched off.
    static bool parallel();
    // Switches bands off (or back on), so that tests can compare with drawing in one pass.
    static void setEnabled(bool on);
};

}  // namespace render
