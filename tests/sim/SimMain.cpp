// netr-sim: starts a simulated device network on a pseudo-terminal, prints the terminal's path
// on the first line of standard output and runs until SIGINT or SIGTERM.
//
//   netr-sim [--demo] [--meter ADDR:TYPE:SERIAL[:VERSION]]... [--adapter] [--modem]
//            [--echo none|frames|bytes] [--baud N] [--master ADDR]
// Numbers may be decimal or 0x-hexadecimal. --demo adds the demonstration network (see Demo.h).
//
//   netr-sim --demo-lines
// starts the demo's three lines (DemoLines.h) and prints their paths on three lines: the meter
// network, the logging adapter, the modem.

#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tests/sim/Demo.h"
#include "tests/sim/DemoLines.h"
#include "tests/sim/Sim.h"

namespace {

bool ParseNumber(const std::string& text, unsigned long& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  value = std::strtoul(text.c_str(), &end, 0);
  return end != nullptr && *end == '\0';
}

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at - start));
    if (at == std::string::npos) return parts;
    start = at + 1;
  }
}

int Usage() {
  std::fprintf(stderr,
               "usage: netr-sim [--demo] [--meter ADDR:TYPE:SERIAL[:VERSION]]... [--adapter]\n"
               "                [--modem] [--echo none|frames|bytes] [--baud N] [--master ADDR]\n"
               "       netr-sim --demo-lines\n");
  return 2;
}

sigset_t StopSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  return signals;
}

// Blocked before any line's thread starts (threads inherit the mask), so that only the main
// thread takes the stop signals, in WaitForStop.
void BlockStopSignals() {
  const sigset_t signals = StopSignals();
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

void WaitForStop() {
  const sigset_t signals = StopSignals();
  int received = 0;
  sigwait(&signals, &received);
}

int RunDemoLines() {
  BlockStopSignals();
  sim::DemoLines demo;
  sim::BuildDemoLines(demo);
  std::vector<std::unique_ptr<sim::Line>> lines;
  for (sim::Network* net : {&demo.meters, &demo.adapter, &demo.modem}) {
    lines.push_back(net->OpenPty());
    if (!lines.back()) {
      std::fprintf(stderr, "netr-sim: cannot open a pseudo-terminal: %s\n", std::strerror(errno));
      return 1;
    }
  }
  for (const auto& line : lines) std::printf("%s\n", line->Path().c_str());
  std::fflush(stdout);
  WaitForStop();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--demo-lines") == 0) return RunDemoLines();
  sim::Network net;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    unsigned long number = 0;
    if (arg == "--demo") {
      sim::BuildDemoNetwork(net);
    } else if (arg == "--adapter") {
      net.AddAdapter();
    } else if (arg == "--modem") {
      net.AddModem();
    } else if (arg == "--meter" && hasValue) {
      const auto parts = Split(argv[++i], ':');
      unsigned long address = 0, type = 0, serial = 0, version = 100;
      if (parts.size() < 3 || parts.size() > 4 || !ParseNumber(parts[0], address) ||
          !ParseNumber(parts[1], type) || !ParseNumber(parts[2], serial) ||
          (parts.size() == 4 && !ParseNumber(parts[3], version)) || address < 1 ||
          address > 238 || type > 0xFFFF || serial > 0xFFFFFFFFul || version > 0xFFFF) {
        return Usage();
      }
      net.AddMeter(static_cast<uint8_t>(address), static_cast<uint16_t>(type),
                   static_cast<uint32_t>(serial), static_cast<uint16_t>(version));
    } else if (arg == "--echo" && hasValue) {
      const std::string mode = argv[++i];
      if (mode == "none") net.SetEcho(sim::Echo::None);
      else if (mode == "frames") net.SetEcho(sim::Echo::Frames);
      else if (mode == "bytes") net.SetEcho(sim::Echo::Bytes);
      else return Usage();
    } else if (arg == "--baud" && hasValue && ParseNumber(argv[i + 1], number) && number <= 4000000) {
      ++i;
      net.SetBaud(static_cast<uint32_t>(number));
    } else if (arg == "--master" && hasValue && ParseNumber(argv[i + 1], number) && number <= 255) {
      ++i;
      net.SetMasterAddress(static_cast<uint8_t>(number));
    } else {
      return Usage();
    }
  }

  BlockStopSignals();

  auto line = net.OpenPty();
  if (!line) {
    std::fprintf(stderr, "netr-sim: cannot open a pseudo-terminal: %s\n", std::strerror(errno));
    return 1;
  }
  std::printf("%s\n", line->Path().c_str());
  std::fflush(stdout);
  WaitForStop();
  return 0;
}
