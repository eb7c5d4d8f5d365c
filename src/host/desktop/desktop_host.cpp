/*
 * Pays the owed waiting time before each sound, clock or printer call, so that these happen after
 * the pauses the game asked for.
 */
#include "host/desktop/desktop_host.h"

#include <ctime>

#include "host/console/local_date.h"

namespace daxo {

void DesktopHost::tone(int n) {
    payOwedTime();
    // Opened on the first tone, and again on a tone after closeSound.
    if (!fm_) fm_ = FmOutput::open({}, soundDevice_);
    fm_->play(n);
}

TimeOfDay DesktopHost::timeOfDay() {
    payOwedTime();
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return localTimeOfDay(now.tv_sec);
}

void DesktopHost::printerWrite(std::string_view bytes) {
    payOwedTime();
    printer_.write(bytes);
}
PrintOutcome DesktopHost::printerEndJob() {
    payOwedTime();
    return printer_.endJob();
}

}  // namespace daxo
