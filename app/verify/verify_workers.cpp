/*
 * Runs a verify function over a list of levels, either in this process or in forked children
 * reached over two pipes each. The parent sends a level number as a line of text, the child
 * answers with one line of JSON, and a poll loop gathers the answers and hands out the next
 * number. A worker holds at most one level at a time, so its `level` field tells which one is lost
 * when its report pipe closes. Reports are kept in order of arrival and sorted by number at the
 * end.
 */
#include "app/verify/verify_workers.h"

#include <nlohmann/json.hpp>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <deque>
#include <string>

namespace app {

namespace {

struct Worker {
  pid_t pid = -1;
  int orders = -1;   // level numbers to the worker, one a line
  int reports = -1;  // reports from the worker, one JSON object a line
  // Bytes read but not yet ended by a newline, so a report that spans several reads is pieced
  // together here.
  std::string pending;
  int level = 0;  // the level it is on; 0 when idle
};

// A pipe may take only part of the text, so each round goes on from what was already written.
// False can leave part of the text sent.
bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// The worker's side: verify each level it is sent until its orders close.
[[noreturn]] void ServeOrders(int orders, int reports, const VerifyFn& verify) {
  FILE* in = fdopen(orders, "r");
  int number = 0;
  while (in && std::fscanf(in, "%d", &number) == 1)
    if (!WriteAll(reports, ReportToJson(verify(number)).dump() + "\n")) break;
  // _exit skips the exit handlers and stdio buffers copied from the parent, which would otherwise
  // be run or flushed a second time.
  _exit(0);
}

// The -1 makes a second call harmless and marks the end as closed for the loops below.
void CloseIfOpen(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

}  // namespace

std::vector<LevelReport> VerifyLevels(const std::vector<int>& levels, int jobs, const VerifyFn& verify,
                                      const ReportFn& arrived) {
  std::vector<LevelReport> out;
  auto keep = [&](LevelReport r) {
    // `arrived` gets a reference into `out`, which a later report can invalidate when the vector
    // grows, so a callback must copy what it wants to keep.
    out.push_back(std::move(r));
    arrived(out.back(), out.size());
  };
  // Never more workers than levels: 8 jobs for 3 levels become 3, and an empty list gives 1, which
  // forks nothing.
  jobs = std::clamp(jobs, 1, std::max<int>(static_cast<int>(levels.size()), 1));
  std::vector<Worker> workers;
  if (jobs > 1) {
    // Text still buffered at the fork would be copied into each child and could be printed twice.
    std::fflush(stdout);
    std::fflush(stderr);
    for (int w = 0; w < jobs; ++w) {
      int toWorker[2], fromWorker[2];
      if (pipe(toWorker) != 0) break;
      if (pipe(fromWorker) != 0) {
        close(toWorker[0]);
        close(toWorker[1]);
        break;
      }
      const pid_t pid = fork();
      if (pid == 0) {
        // The worker keeps its own two ends only, so that each sees its orders close.
        for (Worker& other : workers) CloseIfOpen(other.orders), CloseIfOpen(other.reports);
        close(toWorker[1]);
        close(fromWorker[0]);
        ServeOrders(toWorker[0], fromWorker[1], verify);
      }
      close(toWorker[0]);
      // While the parent held this write end open, reading from a dead worker would never reach
      // end of file.
      close(fromWorker[1]);
      if (pid < 0) {
        close(toWorker[1]);
        close(fromWorker[0]);
        break;
      }
      workers.push_back({pid, toWorker[1], fromWorker[0], "", 0});
    }
  }
  // Also reached when the first pipe or fork failed, so the levels are still verified, one after
  // another.
  if (workers.empty()) {
    for (int n : levels) keep(verify(n));
  } else {
    std::deque<int> queue(levels.begin(), levels.end());
    // Sends the next level, or closes the orders when none is left, which ends the worker's loop.
    // A number leaves the queue only after its write succeeded, so a failed one stays for another
    // worker.
    auto give = [&](Worker& w) {
      if (queue.empty() || w.orders < 0) {
        CloseIfOpen(w.orders);
        return;
      }
      w.level = queue.front();
      if (!WriteAll(w.orders, std::to_string(w.level) + "\n")) {
        w.level = 0;
        CloseIfOpen(w.orders);
        return;
      }
      queue.pop_front();
    };
    for (Worker& w : workers) give(w);
    for (;;) {
      std::vector<pollfd> fds;
      std::vector<Worker*> owners;
      for (Worker& w : workers)
        if (w.reports >= 0) fds.push_back({w.reports, POLLIN, 0}), owners.push_back(&w);
      if (fds.empty()) break;
      if (poll(fds.data(), fds.size(), -1) < 0) continue;
      for (size_t i = 0; i < fds.size(); ++i) {
        // A hang-up sets revents without POLLIN, so any event leads to the read, which then
        // returns 0.
        if (!fds[i].revents) continue;
        Worker& w = *owners[i];
        char buf[65536];
        const ssize_t n = read(w.reports, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
          // The worker has gone; a level it was on gets an error, the rest go elsewhere.
          CloseIfOpen(w.reports);
          CloseIfOpen(w.orders);
          // A worker that ended because its orders closed is idle, with level 0, and leaves no
          // error report.
          if (w.level) {
            LevelReport dead;
            dead.number = w.level;
            dead.error = "the worker verifying this level stopped unexpectedly";
            keep(dead);
            w.level = 0;
          }
          continue;
        }
        w.pending.append(buf, static_cast<size_t>(n));
        for (size_t end; (end = w.pending.find('\n')) != std::string::npos;) {
          const auto j = nlohmann::json::parse(w.pending.substr(0, end), nullptr, false);
          w.pending.erase(0, end + 1);
          if (j.is_discarded()) continue;
          keep(ReportFromJson(j));
          // Cleared before give, which may find the queue empty; the end of file that follows must
          // not look like a death at work.
          w.level = 0;
          give(w);
        }
      }
      // Levels left over by workers that died go to the first idle worker still alive.
      for (Worker& w : workers)
        if (!queue.empty() && w.level == 0 && w.orders >= 0) give(w);
      const bool anyAlive = std::any_of(workers.begin(), workers.end(), [](const Worker& w) { return w.reports >= 0; });
      if (!anyAlive) break;
    }
    for (int n : queue) {
      LevelReport lost;
      lost.number = n;
      lost.error = "no worker was left to verify this level";
      keep(lost);
    }
    for (Worker& w : workers) {
      CloseIfOpen(w.orders);
      CloseIfOpen(w.reports);
      // Reaps the child, which would otherwise stay behind as a zombie.
      waitpid(w.pid, nullptr, 0);
    }
  }
  std::stable_sort(out.begin(), out.end(), [](const LevelReport& a, const LevelReport& b) { return a.number < b.number; });
  return out;
}

}  // namespace app
