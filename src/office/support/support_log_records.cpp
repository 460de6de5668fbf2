/*
 * Keeps support logs as text files, one per customer code, and moves them between the file, a
 * buffer of lines and the table. Loading parses lines into rows; saving rebuilds the buffer from
 * the dated rows, so the table decides what is kept. Inserting a row or saving changes first takes
 * one folder-wide lock, then merges in the lines another station has added since the log was read,
 * then rewrites the whole file. The rows also feed the minute totals, published through globals,
 * and the customers' logs can be joined into one summary file stored under a customer code of its
 * own.
 */
#include "office/support/support_log_records.h"

#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/files/paths.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "foundation/windows/messages/wait_window.h"
#include "platform/file_io.h"
#include "platform/file_locks.h"
#include "registry/archive/archive_context.h"
#include "registry/values/progressive_codes.h"

#include <QDate>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace qo {

// The summary lives in the log folder under this code, so its file could also be the log of a
// customer with the same code; RiepilogoHotLineECliente tells the two apart.
const QString CodiceRiepilogoHotLine = QStringLiteral("0581");
const QString CartellaHotLine = QStringLiteral("HL");

// Result of the last CalcolaTotaliHotLine. The four figures below are derived from it and do not
// follow later changes to a table until that runs again.
TotaliMinutiHotLine TotaliHotLineCorrenti;
double ErogatiHotLine = 0;
double AcquistatiHotLine = 0;
double RegalatiHotLine = 0;
double ScadutiHotLine = 0;

// Clears the totals together with the four figures derived from them, so that no figure of a
// previous log stays beside empty totals.
void AzzeraStatoHotLine() {
  TotaliHotLineCorrenti = TotaliMinutiHotLine{};
  ErogatiHotLine = 0;
  AcquistatiHotLine = 0;
  RegalatiHotLine = 0;
  ScadutiHotLine = 0;
}

namespace {

// The one lock file of the log folder: every save of a log runs under its byte-range lock.
const QString HlNomeFileBlocco = QStringLiteral("HotLine.lck");
// Longest wait for the lock, in milliseconds: 20 seconds, after which the person is told that
// another station holds the archive.
constexpr int HlAttesaBloccoMs = 20000;
// The number form of CodiceRiepilogoHotLine, compared with the loop counter of
// CreaRiepilogoHotLine; the two must change together.
constexpr int HlNumeroClienteRiepilogo = 581;

bool HlVuoto(const QString& t) {
  return t.trimmed().isEmpty();
}

QString HlCartellaLog() {
  return PercorsoArchivi(CartellaHotLine);
}

// Creates the log folder when missing; false (told) when it cannot be made.
bool HlPreparaCartella() {
  const QString cartella = HlCartellaLog();
  if (QFileInfo(platform::TrovaPercorso(cartella)).isDir()) return true;
  QString motivo;
  if (platform::CreaCartella(cartella, &motivo)) return true;
  MostraErrore(QStringLiteral("Impossibile creare la cartella dell'Hot Line ") + cartella +
               (motivo.isEmpty() ? QString() : QStringLiteral(": ") + motivo));
  return false;
}

// The lock of the log folder for a read-change-save of a log.
class HlBloccoLog {
 public:
  // Every failure is told here and leaves Preso() false, so callers just give up without a second
  // message.
  HlBloccoLog() {
    if (!HlPreparaCartella()) return;
    const QString percorso = HlCartellaLog() + QLatin1Char('/') + HlNomeFileBlocco;
    // The lock file must exist before it can be opened for reading and writing; its content plays
    // no part.
    if (!platform::CreaFileSeManca(percorso) ||
        !file_.Apri(percorso, platform::FileDati::Modo::LetturaScrittura)) {
      MostraErrore(QStringLiteral("Impossibile aprire il file di blocco dell'Hot Line ") +
                   percorso);
      return;
    }
    blocco_ = std::make_unique<platform::BloccoIntervalloFile>(file_, 0, 0, true, HlAttesaBloccoMs);
    if (!blocco_->Valido())
      MostraErrore(
          QStringLiteral("Archivio HotLine occupato da un'altra postazione: riprovare più tardi"));
  }
  // The lock is released while its file is still open, and only then is the file closed.
  ~HlBloccoLog() {
    if (blocco_) blocco_->Rilascia();
    blocco_.reset();
    if (file_.Aperto()) file_.Chiudi();
  }
  // Not copyable: a copy would release a lock that the other object still counts on.
  HlBloccoLog(const HlBloccoLog&) = delete;
  HlBloccoLog& operator=(const HlBloccoLog&) = delete;
  // To be checked after construction, since the constructor has no other way to report failure.
  bool Preso() const { return blocco_ && blocco_->Valido(); }

 private:
  platform::FileDati file_;
  std::unique_ptr<platform::BloccoIntervalloFile> blocco_;
};

// Reads the lines of a log file without questions; an absent file gives no line.
QStringList HlLeggiRighe(const QString& percorso) {
  QStringList righe;
  if (percorso.isEmpty() || !platform::EsisteFile(percorso)) return righe;
  if (!platform::LeggiRigheTesto(percorso, righe)) righe.clear();
  return righe;
}

// Replaces the whole file with the given lines, making the folder first if needed. It takes no
// lock itself: a read-change-save must already hold HlBloccoLog. Failure is told here.
bool HlScriviRighe(const QString& percorso, const QStringList& righe) {
  if (!HlPreparaCartella()) return false;
  QString errore;
  if (platform::SalvaRigheTesto(percorso, righe, &errore)) return true;
  MostraErrore(QStringLiteral("Impossibile salvare l'archivio Hot Line ") + percorso +
               (errore.isEmpty() ? QString() : QStringLiteral(": ") + errore));
  return false;
}

// Builds a text key that sorts by date: the date's number padded to 7 digits, then whatever
// follows the first blank. Without the padding 99999 would sort after 100000. The time is compared
// as text, so hours need two digits to fall in order. A blank date gives "zzz", which sorts after
// every digit: last when ascending, first when descending.
QString HlChiaveOrdinamento(const QString& dataOra) {
  const QString t = dataOra.trimmed();
  if (t.isEmpty()) return QStringLiteral("zzz");
  const qsizetype spazio = t.indexOf(QLatin1Char(' '));
  const QString data = spazio < 0 ? t : t.left(spazio);
  const QString resto = spazio < 0 ? QString() : t.mid(spazio + 1);
  return QString::number(CodificaDataTesto(data)).rightJustified(7, QLatin1Char('0')) + resto;
}

// Numbers the whole table, blank rows at the bottom included. With 8 table rows, header counted,
// descending numbers run from 7 in row 1 down to 1 in row 7.
void HlNumeraRighe(platform::ModelloGriglia& t, bool crescente) {
  const int ultima = t.Righe() - 1;
  for (int r = 1; r <= ultima; ++r)
    t.ImpostaCella(ColHLNumero, r, QString::number(crescente ? r : ultima - r + 1));
}

}  // namespace

// The order must match the ColHL column constants, because the list is written as row 0 from
// column 0.
const QStringList& IntestazioniHotLine() {
  static const QStringList intestazioni = {
      QStringLiteral("N."),         QStringLiteral("Descrizione"), QStringLiteral("Data"),
      QStringLiteral("Min"),        QStringLiteral("Gratis"),      QStringLiteral("Tel."),
      QStringLiteral("Consulente"), QStringLiteral("Pgm"),         QStringLiteral("Tp"),
      QStringLiteral("Note"),       QStringLiteral("Codice")};
  return intestazioni;
}

// --- Paths.

bool CodiceHotLineSicuro(const QString& codice) {
  // The code becomes part of a file name, so only ASCII letters, digits, "-" and "_" pass; dots,
  // slashes and inner blanks are refused. Blanks at the ends are ignored, as PercorsoHotLine trims
  // them too, and a blank code passes.
  const QString t = codice.trimmed();
  for (const QChar c : t) {
    const bool ammesso = (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') ||
                         (c >= u'a' && c <= u'z') || c == u'-' || c == u'_';
    if (!ammesso) return false;
  }
  return true;
}

// An empty result means a refused code and must be checked before use. Padding to 5 makes "581"
// and "0581" name the same file, Z00581.hlt.
QString PercorsoHotLine(const QString& codice) {
  if (!CodiceHotLineSicuro(codice)) return QString();
  return PercorsoArchivi(CartellaHotLine + QStringLiteral("/Z") +
                         RiempiZeriSinistra(codice.trimmed(), 5) + QStringLiteral(".hlt"));
}

// --- Lines and rows.

QString RigaFileHotLine(const RigaHotLine& r) {
  // The field order is the file format and must stay that of RigaHotLineDaTesto. The customer code
  // is left out because the file name already gives it; SalvaHotLine adds it as a tenth field for
  // the summary.
  return FormattaCampo(r.Descrizione) + FormattaCampo(r.DataOra) + FormattaCampo(r.Minuti) +
         FormattaCampo(r.MinutiGratis) + FormattaCampo(r.Chiamate) + FormattaCampo(r.Consulente) +
         FormattaCampo(r.Programma) + FormattaCampo(r.TipoIntervento) + FormattaCampo(r.Note);
}

// Takes the fields off the front of a copy of the line one by one; a line that ends early leaves
// the remaining fields empty.
RigaHotLine RigaHotLineDaTesto(const QString& linea, const QString& codiceLog) {
  QString resto = linea;
  QString campi[10];
  for (QString& campo : campi) {
    if (resto.isEmpty()) break;
    campo = CampoSuccessivo(resto);
  }
  RigaHotLine r;
  r.Descrizione = campi[0];
  r.DataOra = campi[1];
  r.Minuti = campi[2];
  r.MinutiGratis = campi[3];
  r.Chiamate = campi[4];
  r.Consulente = campi[5];
  r.Programma = campi[6];
  r.TipoIntervento = campi[7];
  r.Note = campi[8];
  // Only summary lines carry a tenth field; a row of an ordinary log takes the code of the log
  // being read.
  r.CodiceCliente = TestoODefault(campi[9], codiceLog);
  return r;
}

RigaHotLine LeggiRigaTabellaHotLine(const platform::ModelloGriglia& t, int r) {
  RigaHotLine riga;
  riga.Descrizione = t.Cella(ColHLDescrizione, r);
  riga.DataOra = t.Cella(ColHLDataOra, r);
  riga.Minuti = t.Cella(ColHLMinuti, r);
  riga.MinutiGratis = t.Cella(ColHLMinutiGratis, r);
  riga.Chiamate = t.Cella(ColHLChiamate, r);
  riga.Consulente = t.Cella(ColHLConsulente, r);
  riga.Programma = t.Cella(ColHLProgramma, r);
  riga.TipoIntervento = t.Cella(ColHLTipoIntervento, r);
  riga.Note = t.Cella(ColHLNote, r);
  riga.CodiceCliente = t.Cella(ColHLCodiceCliente, r);
  return riga;
}

// Writes from the description column on, so the number in column 0 stays as it is. The list must
// follow the column order.
void ScriviRigaTabellaHotLine(platform::ModelloGriglia& t, int r, const RigaHotLine& riga) {
  t.ImpostaRiga(
      r,
      {riga.Descrizione, riga.DataOra, riga.Minuti, riga.MinutiGratis, riga.Chiamate,
       riga.Consulente, riga.Programma, riga.TipoIntervento, riga.Note, riga.CodiceCliente},
      ColHLDescrizione);
}

// Last row with a date, which marks the end of the data; undated rows above it do not stop the
// search. With no dated row it gives 0, so the next free row is still 1, below the header.
int UltimaRigaDatataHotLine(const platform::ModelloGriglia& t) {
  for (int r = t.Righe() - 1; r >= 1; --r)
    if (!HlVuoto(t.Cella(ColHLDataOra, r))) return r;
  return 0;
}

// --- Load, sort, save.

void RiempiTabellaHotLine(platform::ModelloGriglia& t, const QStringList& righe,
                          const QString& codice, bool inversa, bool ordina) {
  const int n = int(righe.size());
  t.ImpostaColonne(ColonneHotLine);
  // Header, data and two blank rows: 5 lines give 8 table rows. An empty log gets the header and 8
  // blank rows.
  t.ImpostaRighe(n > 0 ? n + 3 : 9);
  t.Svuota(0, 0);
  t.ImpostaRiga(0, IntestazioniHotLine());
  for (int i = 0; i < n; ++i) {
    const QString& linea = righe.at(inversa ? n - 1 - i : i);
    t.ImpostaCella(ColHLNumero, i + 1, QString::number(i + 1));
    ScriviRigaTabellaHotLine(t, i + 1, RigaHotLineDaTesto(linea, codice));
  }
  for (int r = n + 1; r < t.Righe(); ++r) t.ImpostaCella(ColHLNumero, r, QString::number(r));
  // Lines in the file may be out of date order, so the sort runs over the n rows filled; it also
  // renumbers column 0, downwards when newest first.
  if (ordina) OrdinaHotLine(t, n, !inversa);
}

bool CaricaHotLine(platform::ModelloGriglia& t, QStringList& buffer, const QString& codice,
                   bool inversa, bool ordina) {
  const QString percorso = PercorsoHotLine(codice);
  if (percorso.isEmpty()) {
    MostraErrore(QStringLiteral("Codice cliente non valido per l'Hot Line: \"") + codice +
                 QLatin1Char('"'));
    // Even for a refused code the table is emptied and given its headers, so no rows of the log
    // shown before remain.
    buffer.clear();
    RiempiTabellaHotLine(t, buffer, codice, inversa, ordina);
    return false;
  }
  // Reads again as long as the person agrees. A missing file, an unreadable one and one without
  // lines all look the same here: no lines.
  for (;;) {
    buffer = HlLeggiRighe(percorso);
    if (!buffer.isEmpty()) break;
    if (!ConfermaConSuffisso(
            QStringLiteral("Archivio HotLine Cliente non trovato, continuo a cercarlo? "),
            QStringLiteral("\r\n") + percorso))
      break;
  }
  RiempiTabellaHotLine(t, buffer, codice, inversa, ordina);
  return !buffer.isEmpty();
}

// Sorts the first rows by date and time and renumbers the table. Outside
// 1..MaxRigheOrdinabiliHotLine it does nothing, so both order and numbers stay as they were.
void OrdinaHotLine(platform::ModelloGriglia& t, int quante, bool crescente) {
  if (quante < 1 || quante > MaxRigheOrdinabiliHotLine) return;
  quante = std::min(quante, t.Righe() - 1);
  std::vector<QStringList> righe;
  righe.reserve(std::size_t(quante));
  for (int r = 1; r <= quante; ++r) {
    QStringList celle;
    // The key travels in column 0, in place of the row number; HlNumeraRighe overwrites it after
    // the sorted rows are written back.
    celle << HlChiaveOrdinamento(t.Cella(ColHLDataOra, r));
    for (int c = 1; c < ColonneHotLine; ++c) celle << t.Cella(c, r);
    righe.push_back(celle);
  }
  // Stable both ways: rows of equal date and time keep their order.
  std::stable_sort(righe.begin(), righe.end(),
                   [crescente](const QStringList& a, const QStringList& b) {
                     const int confronto = QString::compare(a.at(0), b.at(0), Qt::CaseSensitive);
                     return crescente ? confronto < 0 : confronto > 0;
                   });
  for (int r = 1; r <= quante; ++r) t.ImpostaRiga(r, righe[std::size_t(r - 1)]);
  HlNumeraRighe(t, crescente);
}

// Rebuilds the buffer from the table and, if scrivi is set, writes it to the log's file. With
// scrivi false only the buffer changes and the result is true. It takes no lock; the callers in
// this file hold it.
bool SalvaHotLine(platform::ModelloGriglia& t, QStringList& buffer, const QString& codice,
                  bool scrivi) {
  buffer.clear();
  const int n = UltimaRigaDatataHotLine(t);
  // The summary opened as a log keeps each row's customer code as its tenth field: saved
  // without it, it would read as the log of customer 581.
  const QString cinque = RiempiZeriSinistra(CodiceRiepilogoHotLine, 5);
  // Both codes are padded to 5 before comparing, so "581", "0581" and "00581" all count as the
  // summary.
  const bool riepilogo = RiempiZeriSinistra(codice.trimmed(), 5) == cinque;
  const auto aggiungi = [&](int r) {
    // A row without a date is not saved: blanking the date removes the row from the file.
    if (HlVuoto(t.Cella(ColHLDataOra, r))) return;
    QString linea = RigaFileHotLine(LeggiRigaTabellaHotLine(t, r));
    const QString cliente = t.Cella(ColHLCodiceCliente, r).trimmed();
    if (riepilogo && !cliente.isEmpty() && RiempiZeriSinistra(cliente, 5) != cinque)
      linea += FormattaCampo(cliente);
    buffer << linea;
  };
  // The file is kept oldest first, so a newest-first table is walked from the bottom up. The
  // direction comes from this setting, not from a parameter: it must agree with the inversa the
  // table was filled with, or the file's order is turned round.
  if (HotLineInversaOk) {
    for (int r = n; r >= 1; --r) aggiungi(r);
  } else {
    for (int r = 1; r <= n; ++r) aggiungi(r);
  }
  if (!scrivi) return true;
  const QString percorso = PercorsoHotLine(codice);
  if (percorso.isEmpty()) {
    MostraErrore(QStringLiteral("Codice cliente non valido per l'Hot Line: \"") + codice +
                 QLatin1Char('"'));
    return false;
  }
  return HlScriviRighe(percorso, buffer);
}

namespace {

// The lines of the file that were not there when the table was read (another station's rows)
// put after the table's last dated row and sorted in.
void HlUnisciRigheAggiunte(platform::ModelloGriglia& t, const QString& percorso,
                           const QString& codice, bool inversa, const QStringList& letto) {
  // Counts copies rather than just presence, since identical lines may be genuine separate calls:
  // a line read once and now found twice in the file gives one added row.
  std::map<QString, int> giaLette;
  for (const QString& l : letto) ++giaLette[l];
  QStringList aggiunte;
  for (const QString& l : HlLeggiRighe(percorso)) {
    auto it = giaLette.find(l);
    if (it != giaLette.end() && it->second > 0)
      --it->second;
    else if (!HlVuoto(l))
      aggiunte << l;
  }
  if (aggiunte.isEmpty()) return;
  int riga = UltimaRigaDatataHotLine(t);
  // Leaves two blank rows under the data: last dated row 5 and 2 added lines need at least 10
  // table rows, of which 8 and 9 are blank.
  const int righe = std::max(t.Righe(), riga + int(aggiunte.size()) + 3);
  if (righe > t.Righe()) {
    const int prima = t.Righe();
    t.ImpostaRighe(righe);
    for (int r = prima; r < righe; ++r) t.ImpostaCella(ColHLNumero, r, QString::number(r));
  }
  for (const QString& l : aggiunte)
    ScriviRigaTabellaHotLine(t, ++riga, RigaHotLineDaTesto(l, codice));
  // Newest first the table runs from the top down to its oldest row: the rows added below it
  // are sorted in from row 1 down to the last.
  OrdinaHotLine(t, riga, !inversa);
}

// Gives the path of a code, or tells the person that the code is refused. Callers run it before
// taking the lock, so a bad code never waits for another station.
bool HlPercorsoSicuro(const QString& codice, QString& percorso) {
  percorso = PercorsoHotLine(codice);
  if (!percorso.isEmpty()) return true;
  MostraErrore(QStringLiteral("Codice cliente non valido per l'Hot Line: \"") + codice +
               QLatin1Char('"'));
  return false;
}

}  // namespace

// Adds one row and saves the log under the lock. On success rigaNuova is the row used, 1 when
// newest first; on failure it stays 0. The inversa given must match HotLineInversaOk, by which
// SalvaHotLine orders the file.
bool InserisciRigaHotLine(platform::ModelloGriglia& t, QStringList& buffer, const QString& codice,
                          bool inversa, const RigaHotLine& nuova, QStringList& lettoAllApertura,
                          int& rigaNuova) {
  rigaNuova = 0;
  QString percorso;
  if (!HlPercorsoSicuro(codice, percorso)) return false;
  HlBloccoLog blocco;
  if (!blocco.Preso()) return false;
  // Merging must come before the free row is looked for, since it can move the last dated row, and
  // before the save, which would otherwise drop the other station's lines.
  HlUnisciRigheAggiunte(t, percorso, codice, inversa, lettoAllApertura);
  int riga = UltimaRigaDatataHotLine(t) + 1;
  // Keeps two blank rows below the new one: in a 10-row table with data down to row 7, the new row
  // is 8 and the table grows to 11.
  if (riga + 2 >= t.Righe()) {
    const int prima = t.Righe();
    t.ImpostaRighe(riga + 3);
    for (int r = prima; r < t.Righe(); ++r) t.ImpostaCella(ColHLNumero, r, QString::number(r));
  }
  if (inversa) {
    // Copies from the bottom up so that no row is overwritten before it has moved: with 3 rows, 3
    // goes to 4, 2 to 3, 1 to 2. Column 0 is skipped because numbers belong to the position, not
    // to the content.
    for (int r = riga; r >= 2; --r)
      for (int c = 1; c < ColonneHotLine; ++c) t.ImpostaCella(c, r, t.Cella(c, r - 1));
    riga = 1;
  }
  RigaHotLine r = nuova;
  r.CodiceCliente = TestoODefault(r.CodiceCliente, codice);
  ScriviRigaTabellaHotLine(t, riga, r);
  if (!SalvaHotLine(t, buffer, codice, true)) return false;
  rigaNuova = riga;
  // The saved lines become the new base for comparison; otherwise the next merge would take this
  // row for one added by another station.
  lettoAllApertura = buffer;
  return true;
}

// Saves the table as edited, with the same lock, merge and save sequence as InserisciRigaHotLine.
// The lines read at opening are replaced only after a successful write.
bool SalvaModificheHotLine(platform::ModelloGriglia& t, QStringList& buffer, const QString& codice,
                           bool inversa, QStringList& lettoAllApertura) {
  QString percorso;
  if (!HlPercorsoSicuro(codice, percorso)) return false;
  HlBloccoLog blocco;
  if (!blocco.Preso()) return false;
  HlUnisciRigheAggiunte(t, percorso, codice, inversa, lettoAllApertura);
  if (!SalvaHotLine(t, buffer, codice, true)) return false;
  lettoAllApertura = buffer;
  return true;
}

// --- Totals.

TotaliMinutiHotLine TotaliRigheHotLine(const platform::ModelloGriglia& t, double dataLavoro,
                                       bool& errore) {
  TotaliMinutiHotLine tot;
  errore = false;
  // Dates are day numbers with the time as a fraction, so adding 0.99 takes in calls made during
  // the working day itself and leaves out later days.
  const double limite = dataLavoro + 0.99;
  const double inizioAnno = dataLavoro - 365;
  // Higher than any real date, so the first dated row replaces it.
  double primaData = 9999999999.0;
  double dataUltimaAssistenza = 0;
  double dataUltimoRinnovo = 0;
  const int ultima = UltimaRigaDatataHotLine(t);
  for (int r = 1; r <= ultima; ++r) {
    const QString dataTesto = t.Cella(ColHLDataOra, r);
    if (HlVuoto(dataTesto)) continue;
    const int tipo = ConvertiInteroFlag(t.Cella(ColHLTipoIntervento, r), errore);
    const int minuti = ConvertiInteroFlag(t.Cella(ColHLMinuti, r), errore);
    const double data = DataTestoInDateTime(dataTesto);
    const bool erogata =
        tipo == TipoHLInfo || tipo == TipoHLAssistenza || tipo == TipoHLTeleassistenza;
    // With ">=" the later row in the table wins between equal dates; the renewal below uses ">"
    // and keeps the first one.
    if (data >= dataUltimaAssistenza && data <= limite && erogata) {
      dataUltimaAssistenza = data;
      tot.UltimoTipo = tipo;
      // Only the consultant's initial goes before the date, as in "M 05/03/2024 10:30".
      tot.UltimaAssistenza = t.Cella(ColHLConsulente, r).left(1) + QLatin1Char(' ') + dataTesto;
    }
    if ((tipo == TipoHLPacchettoAcquistato || tipo == TipoHLPacchettoGratis) &&
        data > dataUltimoRinnovo) {
      dataUltimoRinnovo = data;
      tot.UltimoRinnovo = dataTesto;
    }
    if (data < primaData) primaData = data;
    const int gratis = ConvertiInteroFlag(t.Cella(ColHLMinutiGratis, r), errore);
    // Charged minutes, calls and the last 365 days count only these two types; information calls
    // and mail add to Durata alone.
    if (tipo == TipoHLAssistenza || tipo == TipoHLTeleassistenza) {
      tot.Addebitati += minuti - gratis;
      tot.Chiamate += ConvertiInteroFlag(t.Cella(ColHLChiamate, r), errore);
      if (data >= inizioAnno) tot.UltimoAnno += minuti;
    }
    // Free minutes are added for every type, outside the switch, because the remaining balance
    // gives them back against the full duration.
    tot.Gratis += gratis;
    switch (tipo) {
      case TipoHLPrecedente:
        tot.Precedente += minuti;
        break;
      case TipoHLPacchettoAcquistato:
        tot.Ricariche += minuti;
        break;
      case TipoHLPacchettoGratis:
        tot.PacchettiGratis += minuti;
        break;
      case TipoHLScaduta:
        tot.Scaduti += minuti;
        break;
      case TipoHLAbbuono:
        tot.Abbuoni += minuti;
        break;
      case TipoHLInfo:
      case TipoHLAssistenza:
      case TipoHLMail:
      case TipoHLTeleassistenza:
        tot.Durata += minuti;
        break;
      default:
        break;
    }
  }
  // Days from the earliest dated row of any type to the last service, both included: a difference
  // of 10 days gives 11. Without a service the count keeps its initial value.
  if (dataUltimaAssistenza > 0)
    tot.NumGiorni = int(ArrotondaMinutiHotLine(dataUltimaAssistenza - primaData)) + 1;
  // Example: 300 bought, 60 in free packages, 20 free, 30 expired and 120 used leave 300 + 60 + 20
  // - 30 - 120 = 230. Precedente and Abbuoni are totalled but do not enter the balance.
  tot.Rimanenti = tot.Ricariche + tot.PacchettiGratis + tot.Gratis - tot.Scaduti - tot.Durata;
  if (!HlVuoto(tot.UltimoRinnovo)) {
    // Drops the time, leaving only the date to be read and shown.
    tot.UltimoRinnovo = PrimaParola(tot.UltimoRinnovo);
    int g = 0, m = 0, a = 0;
    // The same day a year later; none when that day does not exist (29 February).
    if (LeggiData(tot.UltimoRinnovo, g, m, a) && QDate::isValid(a, m, g) &&
        QDate::isValid(a + 1, m, g))
      tot.ScadenzaRinnovo = FormattaData(g, m, a + 1);
  }
  return tot;
}

// Computes the totals at the working date and publishes them in the globals. Conversion errors are
// reported once at the end, not row by row.
void CalcolaTotaliHotLine(const platform::ModelloGriglia& t) {
  bool errore = false;
  TotaliHotLineCorrenti = TotaliRigheHotLine(t, DataLavoro(), errore);
  const TotaliMinutiHotLine& tot = TotaliHotLineCorrenti;
  ErogatiHotLine = tot.Durata;
  AcquistatiHotLine = tot.Ricariche;
  RegalatiHotLine = tot.PacchettiGratis + tot.Gratis;
  ScadutiHotLine = tot.Scaduti;
  SegnalaDatiErrati(errore, QStringLiteral("CalcolaTotali HotLine"));
}

// --- Summary of all customers.

bool RiepilogoHotLineECliente() {
  // The first line that is not blank decides for the whole file. A missing or empty file gives
  // false, so a summary may be created there.
  for (const QString& l : HlLeggiRighe(PercorsoHotLine(CodiceRiepilogoHotLine))) {
    if (HlVuoto(l)) continue;
    // A customer's line has nine fields, a summary line a tenth one: the customer's code.
    return l.count(QLatin1Char('|')) < 10;
  }
  return false;
}

namespace {

// The file of code 0581 holds a customer's own log: the summary would overwrite or delete it.
const QString HlMsgRiepilogoCliente = QStringLiteral(
    "L'archivio Hot Line del codice 0581 contiene l'Hot Line di un cliente e non il riepilogo: ");

// The highest customer code in use, read without advancing the archive's shared counter.
int HlUltimoCodiceClienti() {
  // Without a customer archive the limit is 0 and the summary loop visits no code.
  RecArchivio* a = ArchivioClienti;
  if (a == nullptr) return 0;
  double n = MassimoCodiceNumerico(a, 6);
  // Codes already issued by the progressive counter may sit above every code still in use.
  if (a->DAT.CodiceNumProgOk && a->DAT.Ultm_NumProg + 1 > n) n = a->DAT.Ultm_NumProg + 1;
  // Capped at 999999 before the conversion to int, which also bounds the number of files the
  // summary looks for.
  return n > 0 ? int(std::min(n, 999999.0)) : 0;
}

}  // namespace

void CreaRiepilogoHotLine() {
  CreaRiepilogoHotLine(HlUltimoCodiceClienti());
}

// Joins the logs of codes 1..ultimoCodice into the summary file, replacing the previous one. Logs
// under codes with letters are not reached, since the codes are made from the counter.
void CreaRiepilogoHotLine(int ultimoCodice) {
  if (RiepilogoHotLineECliente()) {
    MostraErrore(HlMsgRiepilogoCliente + QStringLiteral("il riepilogo non viene creato"));
    return;
  }
  int clienti = 0;
  int interventi = 0;
  QStringList riepilogo;
  ApriMessaggio(QStringLiteral("Creo Riepilogo Tovk"), true);
  for (int i = 1; i <= ultimoCodice; ++i) {
    AggiornaProgresso(i, ultimoCodice);
    // The summary is the file of code 581: it never takes its own lines in again.
    if (i == HlNumeroClienteRiepilogo) continue;
    const QString codice = RiempiZeriSinistra(QString::number(i), 4);
    const QString percorso = PercorsoHotLine(codice);
    if (!platform::EsisteFile(percorso)) continue;
    QStringList righe;
    // A log that cannot be read is left out and not counted among the customers.
    if (!platform::LeggiRigheTesto(percorso, righe)) continue;
    ++clienti;
    for (const QString& l : righe) {
      if (l.isEmpty()) continue;
      // The line already ends with its separator, so the code becomes the tenth field: code 12
      // appends "0012|". RiepilogoHotLineECliente relies on this count of separators.
      riepilogo << l + codice + QLatin1Char('|');
      ++interventi;
    }
  }
  ChiudiMessaggio();
  if (!HlScriviRighe(PercorsoHotLine(CodiceRiepilogoHotLine), riepilogo)) {
    // Nothing was written, so the closing message must report 0 customers and 0 calls.
    clienti = 0;
    interventi = 0;
  }
  MostraTesto(QStringLiteral("Riepilogo effettuato su ") + QString::number(clienti) +
              QStringLiteral(" clienti per un totale di ") + InteroInTestoVuoto(interventi) +
              QStringLiteral(" interventi"));
}

// Deletes the summary only when the file under its code is not a customer's own log.
void CancellaRiepilogoHotLine() {
  if (RiepilogoHotLineECliente()) {
    MostraErrore(HlMsgRiepilogoCliente + QStringLiteral("non viene cancellato"));
    return;
  }
  CancellaFileSeEsiste(PercorsoHotLine(CodiceRiepilogoHotLine));
}

// --- Minute formats.

double ArrotondaMinutiHotLine(double valore) {
  // Under the default rounding mode halves go to the even number: 2.5 gives 2 and 3.5 gives 4.
  return std::nearbyint(valore);
}

QString OreMinutiDurataHotLine(double minuti) {
  const qint64 m = qint64(ArrotondaMinutiHotLine(minuti));
  // The sign is set apart because division and remainder would both carry it: -75 becomes
  // "-01:15". Hours are not limited to two digits, so 6000 minutes give "100:00".
  const qint64 a = m < 0 ? -m : m;
  return (m < 0 ? QStringLiteral("-") : QString()) +
         QString::number(a / 60).rightJustified(2, QLatin1Char('0')) + QLatin1Char(':') +
         QString::number(a % 60).rightJustified(2, QLatin1Char('0'));
}

// Minutes and hours side by side, each aligned to 7 characters so that columns line up: 90 gives
// "90" and "01:30".
QString MinutiTesto(double minuti) {
  return AllineaDestra(QString::number(qint64(ArrotondaMinutiHotLine(minuti))), 7) +
         QLatin1Char(' ') + AllineaDestra(OreMinutiDurataHotLine(minuti), 7);
}

// Tests the value before rounding: only an exact zero gives an empty text, while 0.3 is still
// shown as 0 minutes.
QString MinutiTestoNonZero(double minuti) {
  return minuti == 0 ? QString() : MinutiTesto(minuti);
}

QString NumeroTesto7(int numero) {
  return AllineaDestra(QString::number(numero), 7);
}

QString DecimaleTesto(double valore) {
  return TogliSpazi(FormattaNumero(21, false, valore));
}

QString DecimaleTesto7(double valore) {
  return AllineaDestra(DecimaleTesto(valore), 7);
}

// A blank value drops its label too, so the empty text of MinutiTestoNonZero leaves no label
// standing alone.
QString EtichettaValore(const QString& etichetta, const QString& testo) {
  return HlVuoto(testo) ? QString() : etichetta + testo;
}

}  // namespace qo
