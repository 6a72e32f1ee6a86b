// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/platform/music.h"

#include <cctype>
#include <cmath>
#include <optional>
#include <string>

#include "common/platform/errors.h"

namespace slate {

namespace {

// Notes count in semitones from 1, with 0 for a rest. A in octave 3 is 37 + 9 = 46, which is
// kConcertA.
constexpr int kMiddleC = 37;
constexpr int kConcertA = 46;  // 440 Hz
constexpr int kHighestNote = 84;
constexpr int kSemitonesPerOctave = 12;
// Semitones above C of the letters A to G.
constexpr int kLetterSemitones[7] = {9, 11, 0, 2, 4, 5, 7};

// Walks one music string; every fault is reported with the whole string.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  bool atEnd() {
    skipSpaces();
    return pos_ >= text_.size();
  }
  // Call only after atEnd has returned false; the position is not checked here.
  char next() {
    skipSpaces();
    return static_cast<char>(std::toupper(static_cast<unsigned char>(text_[pos_++])));
  }
  bool take(char wanted) {
    skipSpaces();
    if (pos_ < text_.size() && std::toupper(static_cast<unsigned char>(text_[pos_])) ==
                                   static_cast<unsigned char>(wanted)) {
      ++pos_;
      return true;
    }
    return false;
  }
  std::optional<int> number() {
    skipSpaces();
    if (pos_ >= text_.size() || !std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
      return std::nullopt;
    }
    const std::size_t first = pos_;
    // The value stops growing at six digits, so it fits an int however long the number is; digits_
    // keeps the text as written for the error message.
    long value = 0;
    while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
      // Anything past this is out of every range; stop growing.
      if (value < 100000) value = value * 10 + (text_[pos_] - '0');
      ++pos_;
    }
    digits_ = text_.substr(first, pos_ - first);
    return static_cast<int>(value);
  }
  int numberIn(char command, int low, int high) {
    const auto value = optionalNumberIn(command, low, high);
    if (!value) fail(std::string(1, command) + " needs a number");
    return *value;
  }
  // A missing number is no fault here and returns nothing; a number out of range fails.
  std::optional<int> optionalNumberIn(char command, int low, int high) {
    const auto value = number();
    if (value && (*value < low || *value > high)) {
      fail(std::string(1, command) + " " + std::string(digits_) + " is not in " +
           std::to_string(low) + ".." + std::to_string(high));
    }
    return value;
  }
  int dots() {
    int count = 0;
    while (take('.')) ++count;
    return count;
  }
  [[noreturn]] void fail(const std::string& what) const {
    throw PlatformError("bad music string \"" + std::string(text_) + "\": " + what);
  }

 private:
  void skipSpaces() {
    while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  std::string_view digits_;  // of the last number, as written
};

}  // namespace

// Adds full note lengths, including rests and the silent gap that the style leaves after a note.
double Tune::duration_s() const {
  double total_s = 0;
  for (const Note& note : notes) total_s += note.duration_s;
  return total_s;
}

double noteFrequency_hz(int note) {
  // Twelve semitones double the frequency: note 58 gives 880 Hz.
  return 440.0 * std::pow(2.0, (note - kConcertA) / static_cast<double>(kSemitonesPerOctave));
}

Tune MusicParser::parse(std::string_view music) {
  Reader in(music);
  Tune tune;
  // At tempo 120 a length of 4 lasts (4 / 4) * (60 / 120) = 0.5 s, and two dots make it 0.5 * 1.5
  // * 1.5 = 1.125 s. The last value of a Note is the part that sounds: 0.4375 s of 0.5 s at style
  // 7/8.
  const auto add = [&](int note, int length, int dots) {
    // A note of length 1/n is n-th of a whole note: four quarter notes.
    double duration_s = (4.0 / length) * (60.0 / tempo_);
    for (int i = 0; i < dots; ++i) duration_s *= 1.5;
    const bool rest = note == 0;
    tune.notes.push_back(
        Note{rest ? 0.0 : noteFrequency_hz(note), duration_s, rest ? 0.0 : duration_s * style_});
  };

  while (!in.atEnd()) {
    const char command = in.next();
    switch (command) {
      case 'M': {
        // A string that ends after M yields '\0' and so reaches the default case, as next must not
        // read past the end.
        const char mode = in.atEnd() ? '\0' : in.next();
        switch (mode) {
          case 'B':
            background_ = true;
            break;
          case 'F':
            background_ = false;
            break;
          case 'N':
            style_ = 7.0 / 8.0;
            break;
          case 'L':
            style_ = 1.0;
            break;
          case 'S':
            style_ = 3.0 / 4.0;
            break;
          default:
            in.fail("M must be followed by B, F, N, L or S");
        }
        break;
      }
      case 'L':
        length_ = in.numberIn('L', 1, 64);
        break;
      case 'T':
        tempo_ = in.numberIn('T', 32, 255);
        break;
      case 'O':
        octave_ = in.numberIn('O', 0, 6);
        break;
      case '<':
        // At the lowest octave this does nothing, unlike O, which fails on a number out of range.
        if (octave_ > 0) --octave_;
        break;
      case '>':
        if (octave_ < 6) ++octave_;
        break;
      case 'N': {
        const int note = in.numberIn('N', 0, kHighestNote);
        add(note, length_, in.dots());
        break;
      }
      case 'P': {
        const int length = in.numberIn('P', 1, 64);
        add(0, length, in.dots());
        break;
      }
      case 'A':
      case 'B':
      case 'C':
      case 'D':
      case 'E':
      case 'F':
      case 'G': {
        int note = kMiddleC + (octave_ - 3) * kSemitonesPerOctave + kLetterSemitones[command - 'A'];
        if (in.take('#') || in.take('+')) {
          ++note;
        } else if (in.take('-')) {
          --note;
        }
        // Checked after the sharp or flat: C in octave 0 is 37 - 36 + 0 = 1, so its flat would be
        // 0 and turn into a rest; B in octave 6 is 84, so its sharp is refused.
        if (note < 1 || note > kHighestNote) {
          in.fail("note " + std::string(1, command) + " is out of range in octave " +
                  std::to_string(octave_));
        }
        // A number after the letter sets the length of this note alone; length_ stays for the
        // following ones.
        const int length = in.optionalNumberIn(command, 1, 64).value_or(length_);
        add(note, length, in.dots());
        break;
      }
      default:
        in.fail(std::string("unexpected \"") + command + "\"");
    }
  }
  // Background holds for the whole tune, so the last MB or MF in the string decides, wherever it
  // stands.
  tune.background = background_;
  return tune;
}

}  // namespace slate
