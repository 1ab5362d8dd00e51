#include "platform/engine/internal/utility_process.h"

#include <fcntl.h>
#include <sys/prctl.h>

#include <csignal>
#include <iostream>

#include "platform/base/command_line.h"
#include "platform/base/logging.h"
#include "platform/base/process.h"

namespace engine {
namespace {

UtilityProcess* g_process = nullptr;

base::ScopedFd AdoptChannel() {
  const std::string expected = std::to_string(kUtilityChannelFd);
  if (base::CommandLine::ForCurrentProcess().GetSwitchValue(
          kUtilityChannelSwitch) != expected ||
      fcntl(kUtilityChannelFd, F_SETFD, FD_CLOEXEC) != 0) {
    std::cerr << "A utility process can only be started by the main process.\n";
    base::ExitProcess(EXIT_FAILURE);
  }
  // It ends with the thread that launched it, the main process's main
  // thread, even while it is busy; should that already have happened, the
  // channel is closed and the loop ends at once.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  return base::ScopedFd(kUtilityChannelFd);
}

}  // namespace

UtilityThread* UtilityThread::Get() { return g_process; }

UtilityProcess::UtilityProcess() {
  channel_.emplace(
      AdoptChannel(), ipc::Channel::Side::kChild,
      ipc::Channel::Listener{
          .on_message =
              [this](const ipc::Message& message) { OnMessage(message); },
          .on_closed = [this] { loop_.QuitWhenIdle(); }});
  g_process = this;
}

void UtilityProcess::Run(UtilityClient& client) {
  client_ = &client;
  loop_.Run();
  base::ExitProcess(EXIT_SUCCESS);
}

bool UtilityProcess::Send(ipc::Message message) {
  return channel_->Send(std::move(message));
}

void UtilityProcess::ReleaseProcess() {
  // Nothing more is read.
  channel_->Pause();
  loop_.QuitWhenIdle();
}

void UtilityProcess::OnMessage(const ipc::Message& message) {
  if (!client_->OnMessageReceived(message))
    LOG(WARNING) << "Unhandled utility message " << std::hex << message.type;
}

}  // namespace engine
