#pragma once

// The acquisition record of a received purchase e-invoice, as legal preservation uses it:
// the file acquired for a purchase document and the recording of its time validation.

#include "documents/store/document.h"

#include <QString>

namespace qo {

// For preservation: the acquired file's full path (empty when not acquired), the record's
// path, the validated and acquired flags.
struct DatiConservazioneAcquisto {
  QString fileAcquisito;
  QString record;
  QString terzo;  // always empty
  bool validato = false;
  bool acquisito = false;
};
DatiConservazioneAcquisto DatiConservazioneAcq(const Documento& doc);

// Phase 3 set with today's date and the validation file's name, and the record rewritten.
bool RegistraValidazioneAcq(const QString& record, const QString& fileValidazione);

}  // namespace qo
