// A CUPS scheduler and an X server of a test's own, for printing tests.

#pragma once

#include <cups/cups.h>
#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

// POSIX leaves this declaration to the program. Passing it on gives children the variables set
// here, such as CUPS_SERVER and DISPLAY.
extern char** environ;

namespace print {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Starts a program, looked up in PATH, and returns its pid without waiting, or -1 if it did not
// start. `args` must name at least the program. A caller that wants the exit code passes the pid
// to Wait.
inline pid_t Spawn(const std::vector<std::string>& args, int stdout_fd = -1) {
  std::vector<char*> argv;
  // The pointers borrow from `args`, which outlives the call; the cast is there because
  // posix_spawnp takes pointers to non-const.
  for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (stdout_fd >= 0) posix_spawn_file_actions_adddup2(&actions, stdout_fd, 1);
  pid_t pid = -1;
  // The result is an error number and zero means success. After an error pid may hold anything, so
  // it is set back.
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ))
    pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

inline int Wait(pid_t pid) {
  int status = 0;
  // A program that did not start has no pid, and waiting for -1 would wait
  // for any child, such as the scheduler, which never ends.
  if (pid <= 0 || waitpid(pid, &status, 0) != pid) return -1;
  // A program ended by a signal has no exit code and gives -1, like one that did not start.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Blocks the thread without running its loop, so it suits only commands that need nothing from
// this thread.
inline int RunCommand(const std::vector<std::string>& args) {
  return Wait(Spawn(args));
}

// Spins the thread's loop, which GTK shares, until `done` or a time-out.
inline bool RunUntil(const std::function<bool()>& done,
                     std::chrono::milliseconds limit = 20s) {
  const auto end = std::chrono::steady_clock::now() + limit;
  // The condition comes before the clock, so one that already holds succeeds even with a limit of
  // zero.
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    // The iteration does not block, so the time limit is seen even when no events come. The short
    // sleep keeps an idle loop from using up the processor.
    if (!g_main_context_iteration(nullptr, FALSE))
      std::this_thread::sleep_for(5ms);
  }
  return true;
}

// A scheduler listening on a socket in a short folder under /tmp.
class PrivateCups {
 public:
  explicit PrivateCups(bool with_queue) {
    // mkdtemp writes the name into this array, so it cannot be a literal. The path is short
    // because a Unix socket address holds only about a hundred bytes.
    char name[] = "/tmp/vpcXXXXXX";
    dir_ = mkdtemp(name);
    fs::create_directories(dir_ / "spool/tmp");
    fs::create_directories(dir_ / "cache");
    fs::create_directories(dir_ / "state");
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before the scheduler reads it. FileDevice allows the file:/dev/null queue below.
    std::ofstream(dir_ / "cups-files.conf")
        << "ServerRoot " << dir_.native() << "\nRequestRoot "
        << (dir_ / "spool").native() << "\nTempDir "
        << (dir_ / "spool/tmp").native() << "\nCacheDir "
        << (dir_ / "cache").native() << "\nStateDir "
        << (dir_ / "state").native() << "\nErrorLog "
        << (dir_ / "error.log").native() << "\nAccessLog "
        << (dir_ / "access.log").native() << "\nPageLog "
        << (dir_ / "page.log").native() << "\nPrintcap "
        << (dir_ / "printcap").native() << "\nFileDevice Yes\n";
    // PreserveJobFiles keeps the documents in the spool folder after printing, where Jobs() reads
    // them.
    std::ofstream(dir_ / "cupsd.conf")
        << "Listen " << socket() << "\nBrowsing No\nWebInterface No\n"
        << "PreserveJobFiles Yes\nDirtyCleanInterval 0\n"
        << "<Policy default>\n<Limit All>\nOrder deny,allow\n</Limit>\n"
        << "</Policy>\n";
    // With -f the scheduler stays in the foreground as this process's own child, so pid_ is the
    // one to stop and wait for.
    pid_ = Spawn({"/usr/sbin/cupsd", "-f", "-c", (dir_ / "cupsd.conf").native(),
                  "-s", (dir_ / "cups-files.conf").native()});
    // The socket shows that the scheduler is listening. A start that failed skips the wait.
    started_ = pid_ > 0 && RunUntil([&] { return fs::exists(socket()); });
    // Must come before lpadmin, which finds the scheduler through the environment.
    Use();
    if (started_ && with_queue) {
      // -E makes the queue accept and print jobs, and the device throws the output away. The queue
      // has to exist before -d can make it the default.
      started_ = RunCommand({"/usr/sbin/lpadmin", "-p", "q", "-E", "-v",
                             "file:/dev/null"}) == 0 &&
                 RunCommand({"/usr/sbin/lpadmin", "-d", "q"}) == 0;
    }
  }

  ~PrivateCups() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      // Waits for the scheduler's end, as it could still be writing to the folder removed next.
      Wait(pid_);
    }
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  bool started() const { return started_; }
  std::string socket() const { return (dir_ / "socket").native(); }

  // For this thread's calls to CUPS and for the commands it starts.
  void Use() const {
    // The variable is for child processes. Clearing the server then makes this thread's CUPS
    // library read the variable again and drop an earlier choice.
    setenv("CUPS_SERVER", socket().c_str(), 1);
    cupsSetServer(nullptr);
  }

  struct Job {
    int id = 0;
    std::string title;
    int copies = 0;
    std::string sides;
    std::string document;  // The bytes that the queue was sent.
  };

  std::vector<Job> Jobs() const {
    Use();
    std::vector<Job> jobs;
    cups_job_t* list = nullptr;
    const int count =
        cupsGetJobs2(CUPS_HTTP_DEFAULT, &list, "q", 0, CUPS_WHICHJOBS_ALL);
    for (int i = 0; i < count; ++i) {
      Job job{.id = list[i].id, .title = list[i].title};
      ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
      ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri",
                   nullptr, "ipp://localhost/printers/q");
      ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id",
                    job.id);
      // cupsDoRequest frees the request itself, so only the answer is deleted here. Without an
      // answer copies stays 0 and sides empty, which the tests' comparisons would show.
      if (ipp_t* answer = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/jobs/")) {
        if (ipp_attribute_t* copies =
                ippFindAttribute(answer, "copies", IPP_TAG_INTEGER))
          job.copies = ippGetInteger(copies, 0);
        if (ipp_attribute_t* sides =
                ippFindAttribute(answer, "sides", IPP_TAG_KEYWORD))
          job.sides = ippGetString(sides, 0, nullptr);
        ippDelete(answer);
      }
      char file[32];
      // The name CUPS gives to a job's first document: job 7 is d00007-001. A file that cannot be
      // opened leaves the document empty.
      snprintf(file, sizeof file, "d%05d-001", job.id);
      std::ifstream in(dir_ / "spool" / file, std::ios::binary);
      job.document.assign(std::istreambuf_iterator<char>(in), {});
      jobs.push_back(std::move(job));
    }
    cupsFreeJobs(count, list);
    return jobs;
  }

 private:
  fs::path dir_;
  pid_t pid_ = -1;
  bool started_ = false;
};

// An X server of the test's own for GTK, started once.
inline bool OpenDisplay() {
  // A static local, so the server starts once per process and a failure is remembered too.
  static const bool opened = [] {
    int fds[2];
    if (pipe(fds)) return false;
    const pid_t server =
        Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
               "1024x768x24", "-nolisten", "tcp", "-noreset"});
    // With this end closed here, the read below ends if the server dies. Otherwise it would wait
    // for ever on the process's own copy.
    close(fds[1]);
    std::string number;
    char c;
    while (server > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) return false;
    // Static, so its destructor stops the server when the process exits and not when this function
    // returns.
    static struct Stop {
      pid_t pid;
      ~Stop() { kill(pid, SIGTERM); }
    } stop{server};
    setenv("DISPLAY", (":" + number).c_str(), 1);
    // Set before GTK starts, so that it leaves the user's stored settings alone.
    setenv("GSETTINGS_BACKEND", "memory", 1);
    setenv("NO_AT_BRIDGE", "1", 1);
    return gtk_init_check(nullptr, nullptr) == TRUE;
  }();
  return opened;
}

inline GtkPrintUnixDialog* FindDialog() {
  // A hidden dialog does not count, so null also means that the dialog has been closed.
  GtkPrintUnixDialog* found = nullptr;
  GList* windows = gtk_window_list_toplevels();
  for (GList* each = windows; each; each = each->next) {
    if (GTK_IS_PRINT_UNIX_DIALOG(each->data) &&
        gtk_widget_get_visible(GTK_WIDGET(each->data)))
      found = GTK_PRINT_UNIX_DIALOG(each->data);
  }
  // Frees the list alone; the windows still belong to GTK.
  g_list_free(windows);
  return found;
}

// Until the dialog has found the printer and chosen it.
inline bool WaitForPrinter(GtkPrintUnixDialog* dialog,
                           const std::string& name) {
  return RunUntil([&] {
    GtkPrinter* printer = gtk_print_unix_dialog_get_selected_printer(dialog);
    return printer && gtk_printer_get_name(printer) == name;
  });
}

}  // namespace print
