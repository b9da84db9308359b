// gtsim: a simulated GT unit on a JACK MIDI bus. It creates the ports "<name>:in" and
// "<name>:out", prints "ready" with the bus period in milliseconds, and then takes one command
// per line on standard input:
//   dump [SPEED [MIX [CTL]]]  send a bulk dump SPEED times as fast as the wire (default 1); after
//                           every MIX-th SysEx message a control change of CTL and a program change
//   fill SEED               fill every user patch with bytes made from SEED
//   cc CHANNEL CTL VALUE    send a pedal control change
//   late MS | silent 0/1 | badsum 0/1 | mingap MS   change the behaviour
//   cut N                   every dump and answer from now on stops after N SysEx messages (-1: never)
//   patch user N | patch temp K   print the model's bytes of a patch as hex
//   steps                  print how many times a program change stepped the unit to another patch
//   before N K             print temporary patch K as hex as it was just before step N (from 0)
//   read ADDRESS COUNT     print COUNT bytes from a hex address ("--" where the unit has none)
//   connected              print how many ports feed the input
//   listeners              print how many ports the output feeds
//   pending                print how many messages have yet to go on the wire
//   report                 print the counters and every pair of messages that came too close
//   reset                  forget what arrived so far (the counters and the last arrival)
//   quit
// Every answer is one line.
//
// Arrivals are judged by when the bus carried them, not by when this program's main thread got
// to them. The server runs synchronously: a period begins only after every client finished the
// one before. A sender's JACK client takes a message in its first period after the message was
// sent, and this unit reads it in that same period. So a message read in the period whose
// processing here began at c(k) was sent before c(k), and after the sender's processing of
// period k-1, which began after this unit's processing of period k-2 had begun: after c(k-2).
// Two messages are then at most c(k2) - c(k1-2) apart: their arrival gap plus about two
// periods while the bus keeps time, more after a period that came late. `mingap` flags only
// pairs whose bound is below the gap, so a busy machine raises no false alarm; a pair sent on
// one tick, or a pace more than two periods short of the gap, is always caught.
#include <jack/jack.h>
#include <jack/midiport.h>
#include <jack/ringbuffer.h>
#include <semaphore.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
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

constexpr size_t kRing = 1 << 18;

// The bus thread runs in real time and must never wait for this program's other threads (a
// wait there stalls every client of a synchronous server): it only touches the two lock-free
// rings and posts the semaphore.
struct Bus {
  jack_client_t* client = nullptr;
  jack_port_t* in = nullptr;
  jack_port_t* out = nullptr;
  jack_ringbuffer_t* arrivals = nullptr;  // [double at][double from][uint32 size][bytes], bus -> main
  jack_ringbuffer_t* outgoing = nullptr;  // [uint32 size][bytes] per message, main -> bus
  sem_t wake;
  double rate = 48000;

  std::mutex lock;  // guards the commands, between the reader thread and the main loop
  std::deque<std::string> commands;
  bool inputClosed = false;

  jack_time_t periodUsecs[2] = {0, 0};  // when this unit's processing of the last two periods began
  std::atomic<int> lost{0};   // events the bus or a full ring lost on our input
  std::atomic<int> xruns{0};  // periods the server reported late
};

// The bus's real-time thread: hand arrivals to the main loop, put due messages on the wire.
int Process(jack_nframes_t frames, void* arg) {
  Bus& bus = *static_cast<Bus*>(arg);
  const jack_time_t now = jack_get_time();
  const double nowMs = static_cast<double>(now) / 1000.0;
  const jack_time_t from = bus.periodUsecs[0] ? bus.periodUsecs[0] : now;
  const double fromMs = static_cast<double>(from) / 1000.0;
  bus.periodUsecs[0] = bus.periodUsecs[1];
  bus.periodUsecs[1] = now;

  void* in = jack_port_get_buffer(bus.in, frames);
  const uint32_t count = jack_midi_get_event_count(in);
  for (uint32_t i = 0; i < count; ++i) {
    jack_midi_event_t ev;
    if (jack_midi_event_get(&ev, in, i) != 0 || ev.size == 0) continue;
    const uint32_t size = static_cast<uint32_t>(ev.size);
    if (jack_ringbuffer_write_space(bus.arrivals) < 2 * sizeof(double) + sizeof size + size) {
      ++bus.lost;
      continue;
    }
    jack_ringbuffer_write(bus.arrivals, reinterpret_cast<const char*>(&nowMs), sizeof nowMs);
    jack_ringbuffer_write(bus.arrivals, reinterpret_cast<const char*>(&fromMs), sizeof fromMs);
    jack_ringbuffer_write(bus.arrivals, reinterpret_cast<const char*>(&size), sizeof size);
    jack_ringbuffer_write(bus.arrivals, reinterpret_cast<const char*>(ev.buffer), size);
  }
  if (count > 0) sem_post(&bus.wake);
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
               " [--bad-checksums] [--min-gap MS] [--takes-device-id] [--channel 0..15]\n";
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
    else if (a == "--takes-device-id") behaviour.takesDeviceId = true;
    else if (a == "--channel") behaviour.channel = std::atoi(next().c_str());
    else return Usage();
  }
  if (!IsModelCode(model) || deviceId < 0 || deviceId > 127 || name.empty() || behaviour.channel < -1 ||
      behaviour.channel > 15)
    return Usage();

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
  bus.outgoing = jack_ringbuffer_create(kRing);
  bus.arrivals = jack_ringbuffer_create(kRing);
  sem_init(&bus.wake, 0, 0);
  if (!bus.in || !bus.out || !bus.outgoing || !bus.arrivals) {
    std::cerr << "gtsim: cannot make the ports\n";
    return 1;
  }
  jack_set_process_callback(bus.client, &Process, &bus);
  jack_set_xrun_callback(bus.client, &XRun, &bus);

  gtsim::Unit unit(model, static_cast<uint8_t>(deviceId));
  unit.behaviour = behaviour;

  if (jack_activate(bus.client) != 0) {
    std::cerr << "gtsim: cannot activate the JACK client\n";
    return 1;
  }

  std::thread reader([&] {
    std::string line;
    while (std::getline(std::cin, line)) {
      {
        std::lock_guard<std::mutex> g(bus.lock);
        bus.commands.push_back(line);
      }
      sem_post(&bus.wake);
    }
    {
      std::lock_guard<std::mutex> g(bus.lock);
      bus.inputClosed = true;
    }
    sem_post(&bus.wake);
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
    // Sleep until something arrives, a command comes or the next message is due.
    Clock::time_point until = Clock::now() + std::chrono::milliseconds(100);
    if (!outbox.empty()) until = std::min(until, outbox.front().first);
    auto wait = std::chrono::duration_cast<std::chrono::nanoseconds>(until - Clock::now()).count();
    timespec deadline;
    clock_gettime(CLOCK_REALTIME, &deadline);
    if (wait > 0) {
      deadline.tv_sec += static_cast<time_t>(wait / 1000000000);
      deadline.tv_nsec += static_cast<long>(wait % 1000000000);
      if (deadline.tv_nsec >= 1000000000) {
        ++deadline.tv_sec;
        deadline.tv_nsec -= 1000000000;
      }
      sem_timedwait(&bus.wake, &deadline);
    }
    while (sem_trywait(&bus.wake) == 0) {
    }

    for (;;) {
      double at = 0, from = 0;
      uint32_t size = 0;
      char head[2 * sizeof(double) + sizeof size];
      if (jack_ringbuffer_peek(bus.arrivals, head, sizeof head) != sizeof head) break;
      std::memcpy(&at, head, sizeof at);
      std::memcpy(&from, head + sizeof at, sizeof from);
      std::memcpy(&size, head + 2 * sizeof(double), sizeof size);
      if (jack_ringbuffer_read_space(bus.arrivals) < sizeof head + size) break;
      jack_ringbuffer_read_advance(bus.arrivals, sizeof head);
      std::vector<uint8_t> bytes(size);
      jack_ringbuffer_read(bus.arrivals, reinterpret_cast<char*>(bytes.data()), size);
      schedule(unit.Receive(bytes, at, from));
    }
    std::deque<std::string> commands;
    {
      std::lock_guard<std::mutex> g(bus.lock);
      commands.swap(bus.commands);
      if (bus.inputClosed && commands.empty()) running = false;
    }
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
      } else if (cmd == "cut") {
        int n = -1;
        words >> n;
        unit.behaviour.cutAfter = std::max(n, -1);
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
      } else if (cmd == "steps") {
        std::cout << unit.steps.size() << std::endl;
      } else if (cmd == "before") {
        int n = -1, k = -1;
        words >> n >> k;
        if (n < 0 || n >= static_cast<int>(unit.steps.size()) || k < 0 ||
            k >= static_cast<int>(unit.steps[static_cast<size_t>(n)].before.size()))
          std::cout << "error no such step" << std::endl;
        else
          std::cout << Hex(unit.steps[static_cast<size_t>(n)].before[static_cast<size_t>(k)]) << std::endl;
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
      } else if (cmd == "listeners") {
        std::cout << jack_port_connected(bus.out) << std::endl;
      } else if (cmd == "pending") {
        // The ring's messages are counted as one: they all leave within a period or two.
        std::cout << outbox.size() + (jack_ringbuffer_read_space(bus.outgoing) > 0 ? 1 : 0) << std::endl;
      } else if (cmd == "report") {
        std::cout << "received " << unit.messagesReceived << " sysex " << unit.sysexReceived << " stored "
                  << unit.writesStored << " answered " << unit.requestsAnswered << " rejected " << unit.rejected
                  << " stray " << unit.strayBytes << " lost " << bus.lost.load() << " tooclose "
                  << unit.tooClose.size();
        for (const auto& c : unit.tooClose) std::cout << " " << c.index << "@" << c.gapMs;
        if (unit.closestGapMs >= 0) std::cout << " (closest " << unit.closestGapMs << ")";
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
    while (!outbox.empty() && outbox.front().first <= Clock::now()) {
      if (!Put(bus, outbox.front().second)) {
        // The bus has not taken what waits yet: give it a period.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        break;
      }
      outbox.pop_front();
    }
  }
  jack_deactivate(bus.client);
  jack_client_close(bus.client);
  jack_ringbuffer_free(bus.outgoing);
  jack_ringbuffer_free(bus.arrivals);
  return 0;
}
