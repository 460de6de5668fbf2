/*
 * Turns a small text file of names into the layout types numbered from 101 and into the choices
 * offered for them. A name's place in the file is its type number, so both writing and reading
 * keep blank names in the middle of the list. The two ways of reading, for editing and for looking
 * up, share one reader, and each call reads the file again, so a saved change counts at the next
 * call.
 */
#include "document_output/filconad_list.h"

#include "foundation/files/file_names.h"
#include "foundation/files/io_checks.h"
#include "foundation/files/paths.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/number_format.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"

#include <algorithm>

namespace qo {

namespace {

// The list file's names: the count (a text that is no number counts as 0 and is reported)
// and the names that follow it.
bool FcdLeggiLista(QStringList& nomi, const QString& etichettaIO, const QString& etichettaErrore) {
  // Emptied before the read, so a failed read leaves no old names with the caller.
  nomi.clear();
  QStringList righe;
  const QString percorso = PercorsoListaNfPfc();
  const bool letto = platform::LeggiRigheTesto(percorso, righe);
  // The I/O check stands first in the condition, so it runs even when the read itself returned
  // true.
  if (!ControllaIOLettura(etichettaIO + percorso) || !letto) return false;
  // The first line, the version, is skipped without a check; a missing or blank count means no
  // names and is not reported.
  const QString conteggio = righe.size() > 1 ? righe.at(1).trimmed() : QString();
  int n = 0;
  if (!conteggio.isEmpty()) {
    bool errore = false;
    n = std::max(ConvertiInteroFlag(conteggio, errore), 0);
    SegnalaDatiErrati(errore, etichettaErrore);
  }
  // A file shorter than its count gives blank names instead of a shorter list: with count 3 and
  // only "Alfa" after it, the result is "Alfa" and two blanks.
  for (int i = 0; i < n; ++i)
    nomi.append(i + 2 < righe.size() ? righe.at(i + 2).trimmed() : QString());
  return true;
}

}  // namespace

QString PercorsoListaNfPfc() {
  return PercorsoArchivi(FileListaNfPfc);
}

QStringList RigheListaNfPfc(const QStringList& nomi) {
  // Only blanks at the end are dropped. {"Alfa", "", "Beta", ""} is written with count 3 and the
  // blank in the middle, so "Beta" stays type 103.
  qsizetype n = nomi.size();
  while (n > 0 && nomi.at(n - 1).trimmed().isEmpty()) --n;
  QStringList righe;
  righe << VersioneListaNfPfc << (n == 0 ? QString() : QString::number(n));
  for (qsizetype i = 0; i < n; ++i) righe << PulisciControlli(nomi.at(i).trimmed());
  return righe;
}

bool SalvaListaNfPfc(const QStringList& nomi) {
  const QString percorso = PercorsoListaNfPfc();
  QString errore;
  const bool scritto = platform::SalvaRigheTesto(percorso, RigheListaNfPfc(nomi), &errore);
  if (!ControllaIOScrittura(QStringLiteral("SalvaIn ListaParFilconad")) || !scritto) {
    ErroreTreParti(QStringLiteral("Scrittura su "), percorso,
                   errore.isEmpty() ? QString() : QStringLiteral(" (") + errore + QLatin1Char(')'));
    return false;
  }
  return true;
}

bool CaricaListaNfPfc(QStringList& nomi, const QString& etichettaErrore) {
  return FcdLeggiLista(nomi, QStringLiteral("CaricaDa ListaParFilconad >>> "), etichettaErrore);
}

QString DammiNf_Lista_TpRecordFilconad(bool lista, int tipo) {
  if (!lista && tipo <= 100) return QString();
  QStringList nomi;
  if (!FcdLeggiLista(nomi, QStringLiteral("DammiNf_Lista_TpRecordFilconad >>> "),
                     QStringLiteral("Lista Tracciati Record Filconad")))
    return QString();
  if (lista) {
    QString testo;
    // Blank names get their piece too, otherwise the numbers after them would shift.
    for (qsizetype i = 0; i < nomi.size(); ++i)
      testo += FormattaCampo(QString::number(101 + i) + QStringLiteral("  ") + nomi.at(i));
    return testo;
  }
  // The check at the top lets only types above 100 arrive here, so the index is never negative:
  // type 101 reads entry 0.
  const qsizetype i = tipo - 101;
  return i < nomi.size() ? nomi.at(i) : QString();
}

QString ListaTracciatiPersonalizzati() {
  return DammiNf_Lista_TpRecordFilconad(true, 0);
}

// The empty result covers a type up to 100, a list that cannot be read, a type past its end and a
// blank entry.
QString NomeFileTracciato(int tipo) {
  const QString nome = DammiNf_Lista_TpRecordFilconad(false, tipo).trimmed();
  if (nome.isEmpty()) return QString();
  return PercorsoConEstensione(CartellaArchivi(), nome, EstensioneTracciatoPfc);
}

QStringList TipiTracciato() {
  QStringList voci = {
      QStringLiteral("0    <Da definire>"),
      QStringLiteral("1    GDO variante 1 (tracciato di un gruppo di clienti)"),
      QStringLiteral("2    GDO variante 2 (gruppi d'acquisto e centrali)"),
      QStringLiteral("3    GDO variante 3 (gruppi d'acquisto e centrali)"),
      QStringLiteral("4    GDO variante 4 (gruppi d'acquisto e centrali)"),
      QStringLiteral("5    GDO variante 5 (gruppi d'acquisto e centrali)"),
      QStringLiteral("6    GDO variante 6 (una catena di punti vendita)"),
      QStringLiteral("7    GDO variante 7 (una catena di punti vendita)"),
      QStringLiteral("8    Come il tipo 2 ma con il Codice a Barre"),
      QStringLiteral("9    EDI - Euritmo"),
      QStringLiteral("10   Come il tipo 2 + Codice a Barre e 2 decimali sui prezzi"),
      QStringLiteral("11   Ex Tipo 0"),
  };
  // Cutting the text at "|" means an unreadable list simply adds nothing after the built-in
  // entries.
  const QStringList personali = ListaTracciatiPersonalizzati().split(QLatin1Char('|'));
  // Every piece closes with "|": the last split part is the empty rest.
  for (qsizetype i = 0; i + 1 < personali.size() && i < 1000; ++i) voci.append(personali.at(i));
  return voci;
}

}  // namespace qo
