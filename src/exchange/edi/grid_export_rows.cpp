/*
 * Turns a table of cells, with the field names in row 0, into the text of an export file or of the
 * clipboard, and keeps the choices that steer it. TestoEsportaRighe picks the checked columns,
 * finds their widths and which are numeric, then formats cell by cell; ScriviFileEsportaRighe
 * encodes that text and saves it. The choices travel two ways: through a configuration file read
 * back by line position, and through the global last-used values.
 */
#include "exchange/edi/grid_export_rows.h"

#include "foundation/files/io_checks.h"
#include "foundation/files/paths.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/settings_files.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "platform/codepage.h"
#include "platform/file_io.h"

#include <QFileInfo>

#include <algorithm>

namespace qo {

namespace {

const QString geMarcatore = QStringLiteral("ScNfilVx9Ukj");

bool geCarattereNumerico(QChar c) {
  return c.isDigit() || c == QLatin1Char(' ') || c == QLatin1Char('+') || c == QLatin1Char(',') ||
         c == QLatin1Char('-') || c == QLatin1Char('.');
}

// Blanks and dots are dropped as thousands separators, so a cell must use the comma for decimals.
// Item 2 then turns the comma into a dot, which stays because the dot test is already past:
// "1.234,50" gives "1234.50" with item 2 and "1234,50" with any other.
QString geNumeroNormalizzato(const QString& testo, int item) {
  QString t;
  t.reserve(testo.size());
  for (QChar c : testo) {
    if (c == QLatin1Char(' ') || c == QLatin1Char('.')) continue;
    if (item == 2 && c == QLatin1Char(',')) c = QLatin1Char('.');
    t += c;
  }
  return t;
}

// A line break inside a field that no qualifier encloses would split the row: it becomes a
// blank.
QString geSenzaARcapo(QString t) {
  if (!t.contains(QLatin1Char('\n')) && !t.contains(QLatin1Char('\r'))) return t;
  // The pair goes first, so that CR LF gives one blank and not two.
  t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  t.replace(QLatin1Char('\r'), QLatin1Char(' '));
  t.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return t;
}

// The longest row sets the count; shorter rows are read with value(), which gives an empty text
// past their end.
int geColonne(const RigheEsportaRighe& righe) {
  int n = 0;
  for (const auto& r : righe) n = std::max(n, static_cast<int>(r.size()));
  return n;
}

}  // namespace

QString DelimitatoreEsportaRighe(int item) {
  if (item == 11) return {};
  QString testo;
  CarattereSeparatore(item, testo);
  return testo;
}

// Row 0 is left out because names would fail the test. Empty cells pass, yet a column of empty
// cells or lone signs is not numeric, since no digit was seen; a single "12/03" fails the whole
// column at its slash.
bool ColonnaNumericaEsportaRighe(const RigheEsportaRighe& righe, int colonna) {
  bool cifre = false;
  for (size_t r = 1; r < righe.size(); ++r) {
    const QString cella = righe[r].value(colonna);
    for (QChar c : cella) {
      if (!geCarattereNumerico(c)) return false;
      if (c.isDigit()) cifre = true;
    }
  }
  return cifre;
}

QString TestoEsportaRighe(const RigheEsportaRighe& righe, const ImpostazioniEsportaRighe& scelte) {
  ImpostazioniEsportaRighe imp = scelte;
  ApplicaEsportazioneStandard(imp);
  const QString delimitatore = DelimitatoreEsportaRighe(imp.delimitatore);
  const bool invio = imp.delimitatore == 11;
  const bool fissa = imp.tipoRiga == 1;
  const QString qualificatore = fissa || imp.qualificatore == 0 ? QString()
                                : imp.qualificatore == 1        ? QStringLiteral("'")
                                                                : QStringLiteral("\"");
  // Without a qualifier, a delimiter inside a cell would read as the end of the field, so it
  // becomes a blank. A blank delimiter is left out: it would be replaced by itself.
  const bool sostituisciDelimitatore =
      imp.qualificatore == 0 && !delimitatore.isEmpty() && delimitatore != QLatin1String(" ");
  const int primaRiga = imp.nomiCampi ? 0 : 1;
  // Signed, so that an empty table gives -1 and the loops over the rows do not run.
  const int ultimaRiga = static_cast<int>(righe.size()) - 1;

  // Every column of the grid is written, however many there are.
  const int colonne = geColonne(righe);
  std::vector<int> scelte_;
  std::vector<int> larghezza(colonne, 0);
  std::vector<bool> numerica(colonne, false);
  for (int c = 0; c < colonne; ++c) {
    if (!FlagSAttivo(imp.colonne, c)) continue;
    scelte_.push_back(c);
    if (fissa) {
      // The width is measured on the raw cells of the rows to be written. Number and line-break
      // handling can only shorten a cell, so the later cut at this width loses no text: if "1.250"
      // is the longest cell the width is 5, and its normalized "1250" is padded with one blank.
      int l = 0;
      for (int r = primaRiga; r <= ultimaRiga; ++r)
        l = std::max(l, static_cast<int>(righe[r].value(c).size()));
      larghezza[c] = std::max(l, 3);
    }
    if (imp.numerici != 0) numerica[c] = ColonnaNumericaEsportaRighe(righe, c);
  }

  QString uscita;
  for (int r = primaRiga; r <= ultimaRiga; ++r) {
    for (int c : scelte_) {
      QString testo = righe[r].value(c);
      // Row 0 holds names, which would lose their blanks and dots.
      if (r > 0 && numerica[c]) testo = geNumeroNormalizzato(testo, imp.numerici);
      if (fissa) {
        testo = geSenzaARcapo(testo).trimmed();
        testo = testo.left(larghezza[c]).leftJustified(larghezza[c], QLatin1Char(' '));
      } else if (!qualificatore.isEmpty()) {
        // A qualifier inside the text is doubled so that the field reads back whole (RFC 4180).
        testo.replace(qualificatore, qualificatore + qualificatore);
        testo = qualificatore + testo + qualificatore;
      } else {
        testo = geSenzaARcapo(testo);
      }
      if (sostituisciDelimitatore) testo.replace(delimitatore, QStringLiteral(" "));
      uscita += testo;
      // The last field of a row is followed by the delimiter too: with a tab, cells a and b give
      // "a", tab, "b", tab, CR LF. Under "invio" each field ends its own line, so the row adds no
      // line end.
      uscita += invio ? QStringLiteral("\r\n") : delimitatore;
    }
    if (!invio) uscita += QStringLiteral("\r\n");
  }
  return uscita;
}

QString TestoAppuntiEsportaRighe(const RigheEsportaRighe& righe,
                                 const ImpostazioniEsportaRighe& imp) {
  const int colonne = geColonne(righe);
  std::vector<int> scelte;
  std::vector<bool> numerica(colonne, false);
  for (int c = 0; c < colonne; ++c) {
    if (!FlagSAttivo(imp.colonne, c)) continue;
    scelte.push_back(c);
    numerica[c] = ColonnaNumericaEsportaRighe(righe, c);
  }
  QStringList linee;
  for (int r = imp.nomiCampi ? 0 : 1; r < static_cast<int>(righe.size()); ++r) {
    QStringList celle;
    for (int c : scelte) {
      QString t = righe[r].value(c);
      // The clipboard keeps the decimal comma whatever imp.numerici says: item 1 only drops blanks
      // and dots.
      if (r > 0 && numerica[c]) t = geNumeroNormalizzato(t, 1);
      celle << t;
    }
    linee << celle.join(QLatin1Char('\t'));
  }
  return linee.join(QStringLiteral("\r\n"));
}

bool ScriviFileEsportaRighe(const QString& percorso, const RigheEsportaRighe& righe,
                            const ImpostazioniEsportaRighe& imp, QString& errore) {
  errore.clear();
  if (percorso.trimmed().isEmpty()) return false;
  const QByteArray dati = platform::AWindows1252(TestoEsportaRighe(righe, imp));
  const bool ok = platform::SalvaFileIntero(percorso, dati, &errore);
  ControllaIOScrittura(QStringLiteral("Esporta >>> ") + percorso);
  return ok;
}

bool SalvaConfigEsportaRighe(const QString& percorso, const ImpostazioniEsportaRighe& imp) {
  if (percorso.trimmed().isEmpty()) return false;
  // The order is the file format: the loader finds each value by its index, so a new one must go
  // after the tenth, in place of one of the empty lines.
  QStringList righe{PulisciControlli(imp.nomeFile).trimmed(),
                    PulisciControlli(imp.cartella).trimmed(),
                    RigaIntero(imp.tipoRiga),
                    RigaIntero(imp.qualificatore),
                    RigaIntero(imp.delimitatore),
                    RigaFlag(imp.nomiCampi),
                    RigaFlag(imp.stessoNome),
                    PulisciControlli(imp.colonne).trimmed(),
                    RigaIntero(imp.numerici),
                    RigaFlag(imp.standard)};
  for (int i = 0; i < 60; ++i) righe << QString();
  righe << geMarcatore;
  CreaCartellaSeManca(QFileInfo(percorso).absolutePath());
  QString errore;
  const bool ok = platform::SalvaRigheTesto(percorso, righe, &errore);
  ControllaIOScrittura(QStringLiteral("SalvaIn"));
  if (!ok) ErroreScritturaFile(percorso, errore);
  return ok;
}

bool CaricaConfigEsportaRighe(const QString& percorso, ImpostazioniEsportaRighe& imp) {
  if (percorso.trimmed().isEmpty()) return false;
  QStringList righe;
  const bool letto = platform::LeggiRigheTesto(percorso, righe);
  if (!ControllaIOLettura(QStringLiteral("CaricaDa >>> ") + percorso) || !letto) return false;
  bool errore = false;
  // A file with fewer lines gives empty texts for the rest instead of an index out of range.
  auto riga = [&righe](int n) { return n < righe.size() ? righe[n] : QString(); };
  // The conversions share errore, so that several bad integers lead to one report after loading.
  auto intero = [&](int n) { return ConvertiInteroFlag(riga(n).trimmed(), errore); };
  auto flag = [&](int n) { return riga(n).trimmed() == QLatin1String("1"); };
  imp.nomeFile = riga(0);
  imp.cartella = riga(1);
  imp.tipoRiga = intero(2);
  imp.qualificatore = intero(3);
  imp.delimitatore = intero(4);
  imp.nomiCampi = flag(5);
  imp.stessoNome = flag(6);
  imp.colonne = riga(7).trimmed();
  imp.numerici = intero(8);
  imp.standard = flag(9);
  SegnalaDatiErrati(errore, percorso);
  return true;
}

ImpostazioniEsportaRighe ImpostazioniEsportaRigheUltime() {
  ImpostazioniEsportaRighe imp;
  LeggiUltimeImpostazioniFileTesto(imp);
  imp.colonne = EsportaCampiSN;
  return imp;
}

void MemorizzaImpostazioniEsportaRighe(const ImpostazioniEsportaRighe& imp, bool sceltaCampi) {
  // Without the column choice the columns came from the caller's text, so the user's earlier
  // choice is kept.
  if (sceltaCampi) EsportaCampiSN = imp.colonne;
  EsportaRigaTestoOk = imp.tipoRiga == 1;
  EsportaQualificatore = imp.qualificatore;
  EsportaDelimitatore = imp.delimitatore;
  EsportaNumerici = imp.numerici;
  EsportaNomiCampiOk = imp.nomiCampi;
  EsportaStessoNomeOk = imp.stessoNome;
  EsportaStandardOk = imp.standard;
  EsportaCartella = imp.cartella;
  // The name is kept only when it is to be reused; otherwise an empty one replaces it.
  EsportaNomeFile = imp.stessoNome ? imp.nomeFile : QString();
}

}  // namespace qo
