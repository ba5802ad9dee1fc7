/*
 * Passes SIGTERM and SIGINT on to the handlers found at setup, then arms an alarm that ends the
 * process if it is still running.
 */
#include "platform/sdl/quit_signals.h"

#include <signal.h>
#include <unistd.h>

#include <initializer_list>

namespace platform {

namespace {

volatile sig_atomic_t quitSignal = 0;
struct sigaction before[NSIG];

void onQuitSignal(int signal) {
  quitSignal = signal;
  const struct sigaction& previous = before[signal];
  // An SA_SIGINFO handler takes other arguments, and SIG_DFL and SIG_IGN are not callable
  // functions.
  if (!(previous.sa_flags & SA_SIGINFO) && previous.sa_handler != SIG_DFL &&
      previous.sa_handler != SIG_IGN)
    previous.sa_handler(signal);
  alarm(1);
}

// _exit may be called from a signal handler and runs no destructors; SIGTERM (15) gives status
// 143.
void onAlarm(int) { _exit(128 + quitSignal); }

}  // namespace

void endPromptlyOnQuitSignals() {
  struct sigaction action {};
  action.sa_handler = onQuitSignal;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGTERM, SIGINT}) sigaction(signal, &action, &before[signal]);
  struct sigaction alarmAction {};
  alarmAction.sa_handler = onAlarm;
  sigemptyset(&alarmAction.sa_mask);
  sigaction(SIGALRM, &alarmAction, nullptr);
}

bool quitSignalled() { return quitSignal != 0; }

}  // namespace platform
