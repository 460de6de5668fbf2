#pragma once

// The wait window of a long analysis run: it shows what is being read and how far, and a
// click on it (which closes it) stops the run, so that a person who started a run over many
// years or a large journal can take the window back.

#include <QString>

namespace qo {

class AttesaInterrompibile {
 public:
  // Opens the wait window with the text.
  explicit AttesaInterrompibile(const QString& testo);
  ~AttesaInterrompibile();
  AttesaInterrompibile(const AttesaInterrompibile&) = delete;
  AttesaInterrompibile& operator=(const AttesaInterrompibile&) = delete;

  // Updates text and bar (a of b; no bar when b is 0), not more often than every few steps
  // of the same text. False once the person closed the window: the run must stop.
  bool Continua(const QString& testo, int fatti, int totale);
  bool Interrotta() const { return interrotta_; }
  void Chiudi();

 private:
  bool aperta_ = false;
  bool interrotta_ = false;
  bool chiusa_ = false;
  QString testo_;
  int passi_ = 0;
};

}  // namespace qo
