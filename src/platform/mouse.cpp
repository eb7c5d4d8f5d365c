/*
 * Passes the game's mouse calls to the host and tells the waiting code whether a reading differs
 * from the last. mouseInit has to succeed first: the other calls end the program while the driver
 * is not initialised, and mouseEnd makes it so again.
 */
#include "platform/mouse.h"

#include "common/sjis.h"
#include "platform/host.h"
#include "platform/program_end.h"
#include "platform/waiting.h"

namespace daxo {

MouseDriverState mouseDriver;

namespace {

MouseReport lastReport;

void requireDriver() {
    if (!mouseDriver.initialised) fatalStop("｢マウス初期化｣が行われていません。"_sj);
}

}  // namespace

void mouseInit() {
    if (!host().mouseOpen()) fatalStop("MOUSEﾄﾞﾗｲﾊﾞｰでエラーが発生。"_sj);
    mouseDriver.initialised = true;
}

void mouseEnd() {
    requireDriver();
    host().mouseClose();
    mouseDriver.initialised = false;
}

void mouseCursor(int mode) {
    requireDriver();
    host().mousePointer(mode == 0);
}

int mouseRead(waiting::LookPlace where) {
    requireDriver();
    MouseReport r = host().mouseState();
    // The game waits for buttons in loops that read nothing else; an unchanged
    // mouse lets the processor rest as an empty key poll does.
    if (r.left == lastReport.left && r.right == lastReport.right && r.x == lastReport.x &&
        r.y == lastReport.y)
        waiting::nothingNew(waiting::Looked::Mouse, where);
    else
        waiting::news();
    lastReport = r;
    mouseX = static_cast<std::uint16_t>(r.x);
    mouseY = static_cast<std::uint16_t>(r.y);
    // Both buttons held together give 0, so neither mouseLeftDown nor mouseRightDown is true then.
    if (r.left && !r.right) return 1;
    if (r.right && !r.left) return 2;
    return 0;
}

bool mouseLeftDown(waiting::LookPlace where) { return mouseRead(where) == 1; }
bool mouseRightDown(waiting::LookPlace where) { return mouseRead(where) == 2; }

void resetMouseDriver() {
    // Assigned in place, so the references mouseX and mouseY stay bound and read 0 afterwards.
    mouseDriver = MouseDriverState{};
    lastReport = MouseReport{};
}

}  // namespace daxo
