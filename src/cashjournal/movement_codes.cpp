/*
 * Reads movement-code files, keeps one of them in the shared list ListaCodiciMov, and sorts and
 * searches it there. Callers load with CaricaCodiciMov, use the list and empty it again, so its
 * content lasts for one operation. DescrizioneCodMov stands apart: it reads the active account's
 * file into a local list and leaves the shared one alone. ScegliCodMov hands the choice to the
 * group or the table chooser.
 */
#include "cashjournal/movement_codes.h"

#include "cashjournal/default_accounts.h"
#include "cashjournal/movement_codes_window.h"
#include "cashjournal/posting.h"
#include "foundation/files/file_names.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "platform/file_io.h"

#include <algorithm>

namespace qo {

QList<RecCodMov> ListaCodiciMov;
bool OrdineCodiciDescrOk = true;

void AzzeraStatoCodiciMovimento() {
  CondivisioneCodici.clear();
  ListaCodiciMov.clear();
  OrdineCodiciDescrOk = true;
}

namespace {

// The codes of a codes file as (code, description) pairs; false when it cannot be read. A last
// code line without its description line gets an empty description.
bool LeggiFileCodici(const QString& percorso, QList<RecCodMov>& codici) {
  QStringList righe;
  if (!platform::EsisteFile(percorso) || !platform::LeggiRigheTesto(percorso, righe)) {
    platform::LeggiRisultatoIO();
    return false;
  }
  for (qsizetype i = 0; i < righe.size(); i += 2) {
    RecCodMov c;
    // The cut to 5 characters comes before the trim, so leading blanks use up places and a code
    // may end up shorter.
    c.Codice = righe.at(i).left(5).trimmed();
    if (i + 1 < righe.size()) c.Descrizione = righe.at(i + 1).left(250);
    codici.append(std::move(c));
  }
  return true;
}

}  // namespace

// The count covers the codes just read, not those kept from before. When the file cannot be read,
// a list asked to be emptied has already been emptied.
int CaricaCodiciMov(const QString& percorso, bool svuota) {
  if (svuota) SvuotaCodiciMov();
  QList<RecCodMov> letti;
  if (!LeggiFileCodici(percorso, letti)) return 0;
  ListaCodiciMov.append(letti);
  OrdinaCodiciMov();
  return static_cast<int>(letti.size());
}

void SvuotaCodiciMov() {
  ListaCodiciMov.clear();
}

void AggiungiCodiceMov(const QString& codice, const QString& descrizione) {
  // The new code stays at the tail until OrdinaCodiciMov is called.
  ListaCodiciMov.append({codice.left(5).trimmed(), 0, descrizione.left(250)});
}

void OrdinaCodiciMov() {
  // By description, E0010 "Affitti" comes before E0003 "Vendite", as the letter is the same and
  // the text decides; by code, E0003 comes first.
  const auto chiave = [](const RecCodMov& c) {
    return ChiaveConfronto(OrdineCodiciDescrOk ? c.Codice.left(1) + c.Descrizione : c.Codice);
  };
  QList<std::pair<QString, RecCodMov>> ordinati;
  ordinati.reserve(ListaCodiciMov.size());
  // Each key is computed once and before the record's strings are moved away, not again at each
  // comparison.
  for (RecCodMov& c : ListaCodiciMov) ordinati.append({chiave(c), std::move(c)});
  std::stable_sort(ordinati.begin(), ordinati.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  ListaCodiciMov.clear();
  for (auto& [k, c] : ordinati) ListaCodiciMov.append(std::move(c));
}

QString DescrizioneCodMov(const QString& codice) {
  const QString cercato = NormalizzaCodMov(codice, true);
  if (cercato.isEmpty()) return QString();
  QList<RecCodMov> codici;
  if (!LeggiFileCodici(PercorsoCodiciMov(), codici)) return QString();
  for (const RecCodMov& c : std::as_const(codici))
    if (c.Codice == cercato) return c.Descrizione;
  return QString();
}

QString DescrizioneCodMovLista(const QString& codice) {
  // The code is trimmed but not normalised or padded, so it must be given as it stands in the
  // list.
  for (const RecCodMov& c : std::as_const(ListaCodiciMov))
    if (c.Codice == codice.trimmed()) return c.Descrizione;
  return QString();
}

QString CercaCodMovDaDescr(const QString& descrizione, bool entrata) {
  for (const RecCodMov& c : std::as_const(ListaCodiciMov))
    if (c.Descrizione == descrizione && CodMovEntrata(c.Codice) == entrata) return c.Codice;
  return QString();
}

// Accounts are numbered from 1 by position and those without sharing are skipped: with A on the
// first and B on the third the result is "|1-A|3-B|". The leading bar puts each entry between two
// bars; with no sharing a single bar remains.
void RegistraCondivisioneCodici(const QList<RecContoPn>& conti) {
  CondivisioneCodici = QStringLiteral("|");
  for (qsizetype i = 0; i < conti.size(); ++i)
    if (!conti.at(i).Condiviso.isEmpty())
      CondivisioneCodici +=
          QString::number(i + 1) + QLatin1Char('-') + conti.at(i).Condiviso + QLatin1Char('|');
}

QString ScegliCodMov(bool primo, bool secondo, bool terzo) {
  // In this view secondo is not used, and the fallback to the table is fixed on.
  if (VistaCodiciMovimento == 1) return ScegliCodMovGruppo(primo, true, terzo);
  return ScegliCodMovTabella(primo, secondo, terzo);
}

}  // namespace qo
