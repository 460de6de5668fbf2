#pragma once

// Options of the next file choice that the interaction port reads.

namespace qo::platform {

// False while a save choice must not ask whether to replace an existing file (the file is
// appended to, not replaced). True at start (AzzeraStatoInterazione puts it back).
extern bool ConfermaSostituzioneFile;

// Switches the question off for its lifetime and puts the earlier value back.
class SenzaConfermaSostituzione {
 public:
  explicit SenzaConfermaSostituzione(bool attiva) : prima_(ConfermaSostituzioneFile) {
    if (attiva) ConfermaSostituzioneFile = false;
  }
  ~SenzaConfermaSostituzione() { ConfermaSostituzioneFile = prima_; }
  SenzaConfermaSostituzione(const SenzaConfermaSostituzione&) = delete;
  SenzaConfermaSostituzione& operator=(const SenzaConfermaSostituzione&) = delete;

 private:
  bool prima_;
};

}  // namespace qo::platform
