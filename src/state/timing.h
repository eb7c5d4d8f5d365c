// Timer calibration and the waits built on it.
#pragma once

namespace daxo {

void calibrateTimer();
void waitTenth();
void waitSecond();

}  // namespace daxo
