// The start-up values of a long-lived object: a copy of the object taken right
// after its start-up construction, which the game's state reset copies back. The
// copy is of the object itself, so what ties it into the game comes back as it
// was: its AiTable index and its crew records' indexes (the save's identities),
// and its pointers into itself (a car's seat links to its own crew records).
//
// The car classes keep their copy operations protected (an accidental copy of a
// car would be a second car with the first one's identity) and name this class
// their friend; every other AI object is copyable as it is.
#pragma once

template <typename T>
class StartUpValues {
 public:
  explicit StartUpValues(T& object) : object_(object), values_(object) {}
  StartUpValues(const StartUpValues&) = delete;
  StartUpValues& operator=(const StartUpValues&) = delete;

  // Every field of the object back at its start-up value.
  void Restore() { object_ = values_; }

 private:
  T& object_;
  T values_;
};
