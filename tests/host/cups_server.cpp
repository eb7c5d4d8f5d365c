/*
 * Runs a cupsd of the tests' own out of one scratch directory and answers questions about the jobs
 * sent to it. Construction writes both configuration files and a printer description, then starts
 * the daemon. The queue has to be set up next, since the later queries name it. Requests go
 * through the CUPS command-line tools over the private socket, while job attributes and failure
 * reasons are read straight from the daemon's spool and log files.
 */
#include "host/cups_server.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

namespace daxo {

namespace fs = std::filesystem;

CupsServer::CupsServer() {
    for (const char* sub : {"out", "spool", "cache", "state", "tmp"}) fs::create_directories(dir / sub);
    fs::permissions(dir / "out", fs::perms::all);
    // DirtyCleanInterval 0 makes cupsd write state and job files promptly instead of holding them
    // back, which jobMedia() relies on. The policy asks for no login, so lpadmin works without a
    // password. The socket's path must fit the system's short limit for Unix socket names, so the
    // directory cannot be nested deeply.
    writeBytes(dir / "cupsd.conf", "LogLevel warn\nDirtyCleanInterval 0\nListen " + socket() +
                                       "\nBrowsing Off\nWebInterface No\nDefaultAuthType None\n"
                                       "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                       "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n"
                                       "</Policy>\n");
    std::string root = dir.path().string();
    // CUPS refuses file: devices unless FileDevice is on. RequestRoot and ErrorLog must match the
    // paths that jobMedia() and lastLogLine() read.
    writeBytes(dir / "cups-files.conf", "ServerRoot " + root + "\nRequestRoot " + root + "/spool\nCacheDir " +
                                            root + "/cache\nStateDir " + root + "/state\nTempDir " + root +
                                            "/tmp\nErrorLog " + root + "/error_log\nAccessLog " + root +
                                            "/access_log\nPageLog " + root + "/page_log\nFileDevice Yes\n");
    // A PDF printer: the document passes through unchanged.
    writeBytes(
        dir / "pdf-file.ppd",
        "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n*LanguageVersion: English\n"
        "*LanguageEncoding: ISOLatin1\n*PCFileName: \"DAXOPDF.PPD\"\n*Manufacturer: \"DAXO\"\n"
        "*Product: \"(DAXO test printer)\"\n*ModelName: \"DAXO PDF file\"\n"
        "*ShortNickName: \"DAXO PDF file\"\n*NickName: \"DAXO PDF file\"\n"
        "*PSVersion: \"(3010.000) 0\"\n*LanguageLevel: \"3\"\n*ColorDevice: False\n"
        "*DefaultColorSpace: Gray\n*cupsVersion: 2.4\n"
        "*cupsFilter2: \"application/pdf application/vnd.cups-pdf 0 gziptoany\"\n"
        "*OpenUI *PageSize: PickOne\n*DefaultPageSize: B5\n"
        "*PageSize B5/JIS B5: \"<</PageSize[516 729]>>setpagedevice\"\n*CloseUI: *PageSize\n"
        "*DefaultImageableArea: B5\n*ImageableArea B5: \"0 0 516 729\"\n"
        "*DefaultPaperDimension: B5\n*PaperDimension B5: \"516 729\"\n");
    // With -f cupsd stays in the foreground, so the process watched by running() is the daemon
    // itself. Both files must be complete before this point.
    cupsd = std::make_unique<BackgroundProgram>(std::vector<std::string>{
        "cupsd", "-f", "-c", (dir / "cupsd.conf").string(), "-s", (dir / "cups-files.conf").string()});
}

void CupsServer::setUpDefaultQueue() {
    if (!cupsd->started()) GTEST_SKIP() << "cupsd (Debian's cups package) is not installed";
    std::string failure = addDefaultQueue();
    // Asked after the attempt, so a daemon that exited leads to a skip, while one still alive that
    // refused the queue or timed out reaches the assertion.
    if (!cupsd->running()) GTEST_SKIP() << "a private cupsd cannot run on this machine: " << failure;
    ASSERT_EQ(failure, "");
}

std::string CupsServer::addDefaultQueue() {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // lpadmin doubles as the readiness probe, failing until the socket answers. The -E must follow
    // -p: there it enables the queue and accepts jobs, whereas before it would ask for encryption.
    while (!admin({"lpadmin", "-h", socket(), "-p", "daxo", "-E", "-v", "file://" + output().string(), "-P",
                   (dir / "pdf-file.ppd").string()})) {
        if (!cupsd->running()) return "cupsd did not start: " + lastLogLine();
        if (std::chrono::steady_clock::now() > deadline) return "cupsd did not answer: " + lastLogLine();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return admin({"lpadmin", "-h", socket(), "-d", "daxo"}) ? "" : "no default queue";
}

bool CupsServer::admin(const std::vector<std::string>& argv) {
    ProgramResult r = runProgram(argv);
    return r.ran && r.exitCode == 0;
}

bool CupsServer::idle() {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        ProgramResult r = runProgram({"lpstat", "-h", socket(), "-o", "daxo"}, {}, true);
        // Empty output alone is not enough, because a failed lpstat may print nothing too. A queue
        // whose job has not arrived yet also counts as idle, so submit first.
        if (r.ran && r.exitCode == 0 && r.output.empty()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

int CupsServer::completedJobs() {
    ProgramResult r = runProgram({"lpstat", "-h", socket(), "-W", "completed", "-o", "daxo"}, {}, true);
    // A failed query gives -1, which keeps it apart from a queue with no completed jobs, 0.
    if (!r.ran || r.exitCode != 0) return -1;
    return static_cast<int>(std::count(r.output.begin(), r.output.end(), '\n'));
}

std::string CupsServer::jobMedia(int job) {
    // The job's control file holds its attributes in IPP's encoding: a value
    // tag, the name's length and name, the value's length and value.
    char name[16];
    std::snprintf(name, sizeof name, "c%05d", job);
    // The explicit length of 2 keeps the leading zero byte, which would otherwise end the string.
    // Matching the length with the name passes over longer names such as media-col.
    const std::string attribute = std::string("\x00\x05", 2) + "media";
    // cupsd writes the file soon after the job comes, not at once.
    std::string control;
    std::size_t at = std::string::npos;
    for (int tries = 0; tries < 100 && at == std::string::npos; ++tries) {
        if (tries > 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (fs::exists(dir / "spool" / name)) control = readBytes(dir / "spool" / name);
        at = control.find(attribute);
    }
    if (at == std::string::npos || at + attribute.size() + 2 > control.size()) return {};
    at += attribute.size();
    // The length is big-endian: bytes 01 04 give 260. The unsigned casts stop bytes from 80 hex up
    // turning negative.
    std::size_t length =
        static_cast<unsigned char>(control[at]) << 8 | static_cast<unsigned char>(control[at + 1]);
    return control.substr(at + 2, length);
}

std::string CupsServer::lastLogLine() {
    std::string log = readBytes(dir / "error_log");
    auto end = log.find_last_not_of('\n');
    if (end == std::string::npos) return "(no log)";
    // For a log of one line rfind gives npos, and the unsigned arithmetic wraps to start 0 and
    // length end + 1, so the whole line is returned.
    return log.substr(log.rfind('\n', end) + 1, end - log.rfind('\n', end));
}

}  // namespace daxo
