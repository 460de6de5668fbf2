/*
 * Turns the parameters of an analysis into lines of text and back, and moves those lines to and
 * from disk. RigheParametriAnalisi appends one line per call and closes the list with the end
 * marker; LettoreParametriAnalisi hands the lines out again, one per call. Nothing in a line names
 * its value, so the reading calls must follow the same order as the writing calls.
 */
#include "analysis/charts/analysis_parameters.h"

#include "foundation/dates/dates.h"
#include "foundation/files/io_checks.h"
#include "foundation/settings/settings_files.h"
#include "foundation/text/number_format.h"
#include "foundation/text/number_texts.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"

#include <cmath>

namespace qo {

void RigheParametriAnalisi::Interruttore(bool acceso) {
  righe_ << RigaFlag(acceso);
}

void RigheParametriAnalisi::Indice(int indice) {
  QString testo;
  InteroTestoVuoto(indice, testo);
  righe_ << testo;
}

void RigheParametriAnalisi::Intero(int numero) {
  righe_ << QString::number(numero);
}

void RigheParametriAnalisi::Numero(double numero) {
  // Not a number is written empty, one too long for the plain form in the exponent form that
  // reads back, never an error text in place of the value.
  righe_ << RigaDecimale(numero);
}

void RigheParametriAnalisi::Data(const QDate& data) {
  Numero(NumeroGiornoData(data));
}

void RigheParametriAnalisi::Testo(const QString& testo) {
  righe_ << PulisciControlli(testo).trimmed();
}

// Works on a copy, so the marker never enters righe_ and more values can still be added
// afterwards. Three values with vuote 2 give six lines.
QStringList RigheParametriAnalisi::Righe(int vuote) const {
  QStringList righe = righe_;
  for (int i = 0; i < vuote; ++i) righe << QString();
  righe << FineParametriAnalisi;
  return righe;
}

QString LettoreParametriAnalisi::Riga() {
  // The position advances even past the end, so a short file keeps yielding empty lines: switches
  // off, numbers 0, dates null.
  const qsizetype i = pos_++;
  return i < righe_.size() ? righe_[i] : QString();
}

bool LettoreParametriAnalisi::Interruttore() {
  return Riga() == QLatin1String("1");
}

int LettoreParametriAnalisi::Indice() {
  const QString testo = Riga().trimmed();
  return testo.isEmpty() ? 0 : ConvertiInteroFlag(testo, errore_);
}

double LettoreParametriAnalisi::Numero() {
  const QString testo = Riga().trimmed();
  return testo.isEmpty() ? 0 : LeggiNumeroEsp(testo, errore_);
}

void LettoreParametriAnalisi::Indice(int& indice) {
  // A flag of its own tells whether this line failed, since errore_ may already be set by an
  // earlier one.
  bool errata = false;
  const QString testo = Riga().trimmed();
  const int letto = testo.isEmpty() ? 0 : ConvertiInteroFlag(testo, errata);
  if (errata)
    errore_ = true;
  else
    indice = letto;
}

void LettoreParametriAnalisi::Numero(double& numero) {
  bool errata = false;
  const QString testo = Riga().trimmed();
  const double letto = testo.isEmpty() ? 0 : LeggiNumeroEsp(testo, errata);
  if (errata)
    errore_ = true;
  else
    numero = letto;
}

QDate LettoreParametriAnalisi::Data() {
  const double n = Numero();
  // 0 is what NumeroGiornoData gives for an invalid date, so it comes back as the null date.
  return n == 0 ? QDate() : DataNumeroGiorno(n);
}

QString LettoreParametriAnalisi::Testo() {
  return Riga();
}

double NumeroGiornoData(const QDate& data) {
  return data.isValid() ? std::floor(QDateInDateTime(data)) : 0;
}

QDate DataNumeroGiorno(double numero) {
  return DateTimeInQDate(numero);
}

bool SalvaFileParametriAnalisi(const QString& file, const QStringList& righe) {
  QString motivo;
  const bool scritto = platform::SalvaRigheTesto(file, righe, &motivo);
  // The check stands before && scritto so that it runs even when the write failed.
  const bool ok = ControllaIOScrittura(QStringLiteral("SalvaIn")) && scritto;
  // The log alone would leave the person taking parameters that were not written for saved.
  if (!ok) {
    if (motivo.isEmpty())
      MostraErrore(QStringLiteral("Impossibile salvare il file ") + file);
    else
      MostraErrore(QStringLiteral("Impossibile salvare il file ") + file + QStringLiteral(" (") +
                   motivo + u')');
  }
  return ok;
}

bool CaricaFileParametriAnalisi(const QString& file, QStringList& righe) {
  const bool letto = platform::LeggiRigheTesto(file, righe);
  return ControllaIOLettura(QStringLiteral("CaricaDa >>> ") + file) && letto;
}

}  // namespace qo
