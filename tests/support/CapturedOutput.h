// Catches what a piece of code writes to stdout and stderr (the file descriptors, so
// printf, iostreams and child libraries alike), for tests of terminal output.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <functional>
#include <iostream>
#include <string>
#include <utility>

struct CapturedOutput {
  std::string out, err;
};

inline CapturedOutput CaptureOutput(const std::function<void()>& run) {
  std::cout.flush();
  std::fflush(stdout);
  std::fflush(stderr);
  FILE* out = std::tmpfile();
  FILE* err = std::tmpfile();
  const int savedOut = ::dup(1), savedErr = ::dup(2);
  ::dup2(::fileno(out), 1);
  ::dup2(::fileno(err), 2);
  run();
  std::cout.flush();
  std::fflush(stdout);
  std::fflush(stderr);
  ::dup2(savedOut, 1);
  ::dup2(savedErr, 2);
  ::close(savedOut);
  ::close(savedErr);
  CapturedOutput c;
  for (auto [file, text] : {std::pair{out, &c.out}, std::pair{err, &c.err}}) {
    std::rewind(file);
    char buf[4096];
    while (size_t n = std::fread(buf, 1, sizeof buf, file)) text->append(buf, n);
    std::fclose(file);
  }
  return c;
}
