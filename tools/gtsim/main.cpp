// gtsim: a simulated GT unit on a JACK MIDI bus. It creates the ports "<name>:in" and
// "<name>:out", prints "ready" and then takes one command per line on standard input:
//   dump [SPEED [MIX [CTL]]]  send a bulk dump SPEED times as fast as the wire (default 1); after
//                           every MIX-th SysEx message a control change of CTL and a program change
//   fill SEED               fill every user patch with bytes made from SEED
//   cc CHANNEL CTL VALUE    send a pedal control change
//   late MS | silent 0/1 | badsum 0/1 | mingap MS   change the behaviour
//   patch user N | patch temp K   print the model's bytes of a patch as hex
//   read ADDRESS COUNT     print COUNT bytes from a hex address ("--" where the unit has none)
//   report                 print the counters and every pair of messages that came too close
//   quit
// Every answer is one line.
#include <RtMidi.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <iostream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "GtSim.h"

using namespace tnr;
using Clock = std::chrono::steady_clock;

namespace {

struct Arrival {
  double timeMs;
  std::vector<uint8_t> bytes;
};

struct Inbox {
  std::mutex lock;
  std::condition_variable wake;
  std::deque<Arrival> midi;
  std::deque<std::string> commands;
  bool inputClosed = false;
  double busTimeMs = 0;  // the sum of RtMidi's time deltas: arrival time on the bus
};

void OnMidi(double delta, std::vector<unsigned char>* message, void* user) {
  auto* inbox = static_cast<Inbox*>(user);
  std::lock_guard<std::mutex> g(inbox->lock);
  inbox->busTimeMs += delta * 1000.0;
  inbox->midi.push_back({inbox->busTimeMs, std::vector<uint8_t>(message->begin(), message->end())});
  inbox->wake.notify_one();
}

std::string Hex(const std::vector<uint8_t>& bytes) {
  std::string s;
  char buf[4];
  for (uint8_t b : bytes) {
    std::snprintf(buf, sizeof buf, "%02X", b);
    s += buf;
  }
  return s;
}

int Usage() {
  std::cerr << "usage: gtsim --model 3|5|6|8|10 [--device-id N] [--name NAME] [--late MS] [--silent]"
               " [--bad-checksums] [--min-gap MS]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int model = 0, deviceId = 0;
  std::string name = "gtsim";
  gtsim::Behaviour behaviour;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
    if (a == "--model") model = std::atoi(next().c_str());
    else if (a == "--device-id") deviceId = std::atoi(next().c_str());
    else if (a == "--name") name = next();
    else if (a == "--late") behaviour.answerDelayMs = std::atof(next().c_str());
    else if (a == "--silent") behaviour.silent = true;
    else if (a == "--bad-checksums") behaviour.badChecksums = true;
    else if (a == "--min-gap") behaviour.minGapMs = std::atof(next().c_str());
    else return Usage();
  }
  if (!IsModelCode(model) || deviceId < 0 || deviceId > 127 || name.empty()) return Usage();

  gtsim::Unit unit(model, static_cast<uint8_t>(deviceId));
  unit.behaviour = behaviour;
  Inbox inbox;

  std::unique_ptr<RtMidiIn> in;
  std::unique_ptr<RtMidiOut> out;
  try {
    in = std::make_unique<RtMidiIn>(RtMidi::UNIX_JACK, name);
    out = std::make_unique<RtMidiOut>(RtMidi::UNIX_JACK, name);
    in->ignoreTypes(false, true, true);
    in->setCallback(&OnMidi, &inbox);
    in->openVirtualPort("in");
    out->openVirtualPort("out");
  } catch (const RtMidiError& e) {
    std::cerr << "gtsim: " << e.getMessage() << "\n";
    return 1;
  }

  std::thread reader([&] {
    std::string line;
    while (std::getline(std::cin, line)) {
      std::lock_guard<std::mutex> g(inbox.lock);
      inbox.commands.push_back(line);
      inbox.wake.notify_one();
    }
    std::lock_guard<std::mutex> g(inbox.lock);
    inbox.inputClosed = true;
    inbox.wake.notify_one();
  });
  reader.detach();

  std::cout << "ready" << std::endl;

  // Messages waiting to go out, each with the time it is due.
  std::deque<std::pair<Clock::time_point, std::vector<uint8_t>>> outbox;
  auto schedule = [&](const std::vector<gtsim::Outgoing>& msgs) {
    Clock::time_point t = outbox.empty() ? Clock::now() : std::max(Clock::now(), outbox.back().first);
    for (const auto& m : msgs) {
      t += std::chrono::microseconds(static_cast<int64_t>(m.delayMs * 1000.0));
      outbox.emplace_back(t, m.bytes);
    }
  };

  bool running = true;
  while (running) {
    std::deque<Arrival> midi;
    std::deque<std::string> commands;
    {
      std::unique_lock<std::mutex> g(inbox.lock);
      auto ready = [&] { return !inbox.midi.empty() || !inbox.commands.empty() || inbox.inputClosed; };
      if (outbox.empty())
        inbox.wake.wait(g, ready);
      else
        inbox.wake.wait_until(g, outbox.front().first, ready);
      midi.swap(inbox.midi);
      commands.swap(inbox.commands);
      if (inbox.inputClosed && commands.empty()) running = false;
    }
    for (const Arrival& a : midi) schedule(unit.Receive(a.bytes, a.timeMs));
    for (const std::string& line : commands) {
      std::istringstream words(line);
      std::string cmd;
      words >> cmd;
      if (cmd == "dump") {
        gtsim::DumpOptions options;
        // A failed read would zero the field: each is taken only when it is there.
        double speed = 0;
        int mix = 0, ctl = 0;
        if (words >> speed) options.speed = std::clamp(speed, 0.1, 1000.0);
        if (words >> mix) options.mixEvery = std::max(mix, 0);
        if (words >> ctl) options.mixController = ctl & 0x7F;
        schedule(unit.BulkDump(options));
        std::cout << "ok" << std::endl;
      } else if (cmd == "fill") {
        uint32_t seed = 0;
        words >> seed;
        unit.Fill(seed);
        std::cout << "ok" << std::endl;
      } else if (cmd == "cc") {
        int ch = 0, ctl = 0, val = 0;
        words >> ch >> ctl >> val;
        schedule({{0, gtsim::Unit::PedalControl(ch, ctl, val)}});
        std::cout << "ok" << std::endl;
      } else if (cmd == "late") {
        words >> unit.behaviour.answerDelayMs;
        std::cout << "ok" << std::endl;
      } else if (cmd == "silent" || cmd == "badsum") {
        int on = 0;
        words >> on;
        (cmd == "silent" ? unit.behaviour.silent : unit.behaviour.badChecksums) = on != 0;
        std::cout << "ok" << std::endl;
      } else if (cmd == "mingap") {
        words >> unit.behaviour.minGapMs;
        std::cout << "ok" << std::endl;
      } else if (cmd == "patch") {
        std::string kind;
        int n = -1;
        words >> kind >> n;
        int32_t base = -1;
        if (kind == "user") base = unit.UserPatchAddress(n);
        auto temps = unit.TempPatchAddresses();
        if (kind == "temp" && n >= 0 && n < static_cast<int>(temps.size())) base = temps[static_cast<size_t>(n)];
        if (base < 0)
          std::cout << "error no such patch" << std::endl;
        else
          std::cout << Hex(unit.PatchBytes(base)) << std::endl;
      } else if (cmd == "read") {
        std::string addr;
        int count = 0;
        words >> addr >> count;
        int32_t a = static_cast<int32_t>(std::strtol(addr.c_str(), nullptr, 16));
        std::string s;
        for (int k = 0; k < count && k < 65536; ++k) {
          auto v = unit.Read(gtsim::FromLinear(gtsim::ToLinear(a) + k));
          s += v ? Hex({*v}) : "--";
        }
        std::cout << s << std::endl;
      } else if (cmd == "report") {
        std::cout << "received " << unit.messagesReceived << " sysex " << unit.sysexReceived << " stored "
                  << unit.writesStored << " answered " << unit.requestsAnswered << " rejected " << unit.rejected
                  << " stray " << unit.strayBytes << " tooclose " << unit.tooClose.size();
        for (const auto& c : unit.tooClose) std::cout << " " << c.index << "@" << c.gapMs;
        std::cout << std::endl;
      } else if (cmd == "quit") {
        running = false;
      } else {
        std::cout << "error unknown command" << std::endl;
      }
    }
    while (!outbox.empty() && outbox.front().first <= Clock::now()) {
      try {
        out->sendMessage(outbox.front().second.data(), outbox.front().second.size());
      } catch (const RtMidiError&) {
      }
      outbox.pop_front();
    }
  }
  in->cancelCallback();
  in->closePort();
  out->closePort();
  return 0;
}
