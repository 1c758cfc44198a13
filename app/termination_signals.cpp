/*
 * Turns SIGTERM, SIGHUP and SIGINT into a Qt signal by way of a socket pair. The handler writes
 * the signal number as one byte into one end. A QSocketNotifier on the other end wakes the main
 * loop, which reads the byte and emits received. The pair lives in a file-scope array because the
 * handler can reach nothing else, which limits this to one object at a time.
 */
#include "app/termination_signals.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <array>
#include <csignal>

namespace {

// [0] is written by the handler, [1] read by the main loop.
std::array<int, 2> gPair = {-1, -1};
constexpr std::array<int, 3> kSignals = {SIGTERM, SIGHUP, SIGINT};

extern "C" void OnTerminationSignal(int signal) {
    // Signal numbers fit in a byte, so the byte is the number itself.
    const unsigned char byte = static_cast<unsigned char>(signal);
    // Only async-signal-safe calls here; a full socket drops the byte, one is enough.
    [[maybe_unused]] const ssize_t written = ::write(gPair[0], &byte, 1);
}

}  // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
    int pair[2];
    // If the pair cannot be made, the signals keep their default action and received never fires.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) return;
    gPair = {pair[0], pair[1]};
    ::fcntl(gPair[0], F_SETFL, O_NONBLOCK);
    notifier_ = new QSocketNotifier(gPair[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        unsigned char byte = 0;
        // One byte is read per wake-up; bytes still waiting wake the notifier again.
        if (::read(gPair[1], &byte, 1) == 1) emit received(byte);
    });
    struct sigaction action = {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets system calls cut short by the signal resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (const int signal : kSignals) sigaction(signal, &action, nullptr);
}

TerminationSignals::~TerminationSignals() {
    // When the constructor failed there is nothing to undo.
    if (gPair[0] < 0) return;
    for (const int signal : kSignals) std::signal(signal, SIG_DFL);
    ::close(gPair[0]);
    ::close(gPair[1]);
    // The reset marks the pair as free for a later object.
    gPair = {-1, -1};
}
