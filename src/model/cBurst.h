#pragma once
// One line of the burst list: load a register, change the pins, wait, or start or stop a
// serial-bus load sequence. The command turns itself into its complete list of port words when
// Register is assigned, from the part's settings of that moment, so playing it is nothing but port
// writes; only the port address is read again when it plays.

#include <cstdint>
#include <string>
#include <vector>

class cPart;

enum BurstCommandKind : int16_t {
  LoadRegisterCommand = 0,
  ChangePinStateCommand = 1,
  DelayCommand = 2,
  StartSBICommand = 4,
  StopSBICommand = 5,
};

class cBurst {
public:
  int16_t Command() const { return command_; }
  int32_t Delay() const { return delay_; }
  const std::string& Description() const { return description_; }
  // Set the kind, the register name and LowByte before Register: they do not rebuild the pattern.
  void Command(int16_t c) { command_ = c; }
  void Description(const std::string& d) { description_ = d; }
  void Delay(int32_t d) { delay_ = d; }
  void LowByte(bool b) { lowByte_ = b; }
  // Kinds 0, 4 and 5: rows "clk", "dat" and "le  " with one digit per word, by the part's line
  // masks of now; other kinds: the Description.
  std::string Pattern() const;
  cPart& Part() const;
  double Register() const { return register_; }
  // Stores R (the register value, or the delay count) and builds the pattern from the part's
  // settings. A load or start value that has no bits (negative or not whole) fails with the
  // invalid-call error and leaves the command as it was.
  void Register(double R);
  // Plays the command on the port. A failing write does not stop the play: the remaining words
  // still go out, and the first failure is raised afterwards.
  void Execute() const;
  const std::string& RegisterName() const { return registerName_; }
  void RegisterName(const std::string& R) { registerName_ = R; }
  void OutputPinValue(int16_t v) { outputPinValue_ = v; }
  int16_t OutputPinValue() const { return outputPinValue_; }

  // The port words of the pattern.
  const std::vector<int16_t>& BurstPattern() const { return burstPattern_; }

private:
  // A port word as the two bytes it is written as, computed once when the pattern is built.
  struct PortBytes {
    uint8_t data;
    uint8_t control;
  };

  void Play() const;
  void Wait() const;

  std::string description_;
  int32_t delay_ = 0;
  int16_t command_ = LoadRegisterCommand;
  double register_ = 0;
  std::string registerName_;
  std::vector<int16_t> burstPattern_;
  std::vector<PortBytes> portBytes_;
  int16_t outputPinValue_ = 0;
  bool lowByte_ = false;
};
