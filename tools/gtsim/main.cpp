// gtsim: a simulated GT unit on a JACK MIDI bus. It creates the ports "<name>:in" and
// "<name>:out", prints "ready" with the bus period in milliseconds, and then takes one command
// per line on standard input:
//   dump                    send a bulk dump
//   cc CHANNEL CTL VALUE    send a pedal control change
//   late MS | silent 0/1 | badsum 0/1 | mingap MS   change the behaviour
//   patch user N | patch temp K   print the model's bytes of a patch as hex
//   read ADDRESS COUNT     print COUNT bytes from a hex address ("--" where the unit has none)
//   connected              print how many ports feed the input
//   report                 print the counters and every pair of messages that came too close
//   reset                  forget what arrived so far (the counters and the last arrival)
//   quit
// Every answer is one line.
//
// Arrivals are stamped with the bus's frame time of the event, so the stamps do not depend on
// when this program's threads get to run. A sender's JACK client puts each message at the
// start of the period in which it picks it up, so a stamp can be up to one period away from the
// moment the message was sent: `mingap` flags pairs closer than the given gap less one period.
#include <jack/jack.h>
#include <jack/midiport.h>
#include <jack/ringbuffer.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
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

constexpr size_t kOutRing = 1 << 16;

struct Bus {
  jack_client_t* client = nullptr;
  jack_port_t* in = nullptr;
  jack_port_t* out = nullptr;
  jack_ringbuffer_t* outgoing = nullptr;  // [uint32 size][bytes] per message, main thread -> bus
  double rate = 48000;

  std::mutex lock;
  std::condition_variable wake;
  std::deque<Arrival> midi;
  std::deque<std::string> commands;
  bool inputClosed = false;

  // Frame time is 32 bits on the bus; widened here so that it never wraps.
  uint32_t lastFrames = 0;
  uint64_t highFrames = 0;
  bool haveFrames = false;
  std::atomic<int> lost{0};   // events the bus reported lost on our input
  std::atomic<int> xruns{0};  // periods the server reported late
};

uint64_t WideFrames(Bus& bus, uint32_t frames) {
  if (bus.haveFrames && frames < bus.lastFrames) bus.highFrames += uint64_t{1} << 32;
  bus.lastFrames = frames;
  bus.haveFrames = true;
  return bus.highFrames | frames;
}

// The bus's real-time thread: hand arrivals to the main loop, put due messages on the wire.
int Process(jack_nframes_t frames, void* arg) {
  Bus& bus = *static_cast<Bus*>(arg);
  const uint64_t start = WideFrames(bus, jack_last_frame_time(bus.client));

  void* in = jack_port_get_buffer(bus.in, frames);
  const uint32_t count = jack_midi_get_event_count(in);
  if (count > 0) {
    std::lock_guard<std::mutex> g(bus.lock);
    for (uint32_t i = 0; i < count; ++i) {
      jack_midi_event_t ev;
      if (jack_midi_event_get(&ev, in, i) != 0 || ev.size == 0) continue;
      bus.midi.push_back({static_cast<double>(start + ev.time) * 1000.0 / bus.rate,
                          std::vector<uint8_t>(ev.buffer, ev.buffer + ev.size)});
    }
    bus.wake.notify_one();
  }
  bus.lost += static_cast<int>(jack_midi_get_lost_event_count(in));

  void* out = jack_port_get_buffer(bus.out, frames);
  jack_midi_clear_buffer(out);
  for (;;) {
    uint32_t size = 0;
    if (jack_ringbuffer_peek(bus.outgoing, reinterpret_cast<char*>(&size), sizeof size) != sizeof size) break;
    if (jack_ringbuffer_read_space(bus.outgoing) < sizeof size + size) break;
    // What does not fit into this period waits for the next one instead of being dropped.
    if (jack_midi_max_event_size(out) < size) break;
    jack_midi_data_t* slot = jack_midi_event_reserve(out, 0, size);
    if (!slot) break;
    jack_ringbuffer_read_advance(bus.outgoing, sizeof size);
    jack_ringbuffer_read(bus.outgoing, reinterpret_cast<char*>(slot), size);
  }
  return 0;
}

int XRun(void* arg) {
  ++static_cast<Bus*>(arg)->xruns;
  return 0;
}

// False when the ring is full; the caller keeps the message and tries again.
bool Put(Bus& bus, const std::vector<uint8_t>& m) {
  uint32_t size = static_cast<uint32_t>(m.size());
  if (jack_ringbuffer_write_space(bus.outgoing) < sizeof size + size) return false;
  jack_ringbuffer_write(bus.outgoing, reinterpret_cast<const char*>(&size), sizeof size);
  jack_ringbuffer_write(bus.outgoing, reinterpret_cast<const char*>(m.data()), size);
  return true;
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

  Bus bus;
  jack_status_t status;
  bus.client = jack_client_open(name.c_str(), JackNoStartServer, &status);
  if (!bus.client) {
    std::cerr << "gtsim: no JACK server\n";
    return 1;
  }
  bus.rate = jack_get_sample_rate(bus.client);
  const double periodMs = jack_get_buffer_size(bus.client) * 1000.0 / bus.rate;
  bus.in = jack_port_register(bus.client, "in", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
  bus.out = jack_port_register(bus.client, "out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
  bus.outgoing = jack_ringbuffer_create(kOutRing);
  if (!bus.in || !bus.out || !bus.outgoing) {
    std::cerr << "gtsim: cannot make the ports\n";
    return 1;
  }
  jack_set_process_callback(bus.client, &Process, &bus);
  jack_set_xrun_callback(bus.client, &XRun, &bus);

  gtsim::Unit unit(model, static_cast<uint8_t>(deviceId));
  // The stamps are exact to one period; a shorter gap than that is no finding about the sender.
  auto setMinGap = [&](double ms) { unit.behaviour.minGapMs = ms > periodMs ? ms - periodMs : 0; };
  unit.behaviour = behaviour;
  setMinGap(behaviour.minGapMs);

  if (jack_activate(bus.client) != 0) {
    std::cerr << "gtsim: cannot activate the JACK client\n";
    return 1;
  }

  std::thread reader([&] {
    std::string line;
    while (std::getline(std::cin, line)) {
      std::lock_guard<std::mutex> g(bus.lock);
      bus.commands.push_back(line);
      bus.wake.notify_one();
    }
    std::lock_guard<std::mutex> g(bus.lock);
    bus.inputClosed = true;
    bus.wake.notify_one();
  });
  reader.detach();

  std::cout << "ready " << periodMs << std::endl;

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
      std::unique_lock<std::mutex> g(bus.lock);
      auto ready = [&] { return !bus.midi.empty() || !bus.commands.empty() || bus.inputClosed; };
      if (outbox.empty())
        bus.wake.wait(g, ready);
      else
        bus.wake.wait_until(g, std::max(outbox.front().first, Clock::now() + std::chrono::milliseconds(1)), ready);
      midi.swap(bus.midi);
      commands.swap(bus.commands);
      if (bus.inputClosed && commands.empty()) running = false;
    }
    for (const Arrival& a : midi) schedule(unit.Receive(a.bytes, a.timeMs));
    for (const std::string& line : commands) {
      std::istringstream words(line);
      std::string cmd;
      words >> cmd;
      if (cmd == "dump") {
        schedule(unit.BulkDump());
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
        double ms = 0;
        words >> ms;
        setMinGap(ms);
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
      } else if (cmd == "connected") {
        std::cout << jack_port_connected(bus.in) << std::endl;
      } else if (cmd == "report") {
        std::cout << "received " << unit.messagesReceived << " sysex " << unit.sysexReceived << " stored "
                  << unit.writesStored << " answered " << unit.requestsAnswered << " rejected " << unit.rejected
                  << " stray " << unit.strayBytes << " lost " << bus.lost.load() << " tooclose "
                  << unit.tooClose.size();
        for (const auto& c : unit.tooClose) std::cout << " " << c.index << "@" << c.gapMs;
        // Late periods are no fault of the sender, but they tell why a transfer went wrong.
        std::cout << " (xruns " << bus.xruns.load() << ")" << std::endl;
      } else if (cmd == "reset") {
        unit.ResetCounters();
        bus.lost = 0;
        bus.xruns = 0;
        std::cout << "ok" << std::endl;
      } else if (cmd == "quit") {
        running = false;
      } else {
        std::cout << "error unknown command" << std::endl;
      }
    }
    while (!outbox.empty() && outbox.front().first <= Clock::now() && Put(bus, outbox.front().second))
      outbox.pop_front();
  }
  jack_deactivate(bus.client);
  jack_client_close(bus.client);
  jack_ringbuffer_free(bus.outgoing);
  return 0;
}
