#pragma once

namespace testing_env {

// Makes every caller's mistake (com/callermistakes.h) fail the test during which it was
// recorded, in this process or in any program it started: names the record file in the
// environment, and after each test adds a failure per line the file gained. Called once by
// the test main, after prepare() and before the tests run.
void installMistakeChecks();

// Mistakes recorded after the last test (static teardown): their lines, printed; true when
// there were none.
bool noMistakesAfterTests();

}  // namespace testing_env
