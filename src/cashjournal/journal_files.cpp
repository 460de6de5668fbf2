/*
 * Reads and writes the cash journal's text files: the accounts, the movement cards and the yearly
 * balances of an account. Cards pass through the shared ListaMovScheda and balances through
 * TotEntrate and TotUscite, so each load replaces or extends what the callers before it left
 * there. Between IniziaSerieSaldi and ConcludiSerieSaldi, balance loads and saves work on memory
 * and the changed files are written at the end. Outside such a run, SalvaSaldiConto writes at
 * once. Read failures are reported to the user here, and callers get only false, -1 or an empty
 * text.
 */
#include "cashjournal/journal_files.h"

#include "cashjournal/active_account.h"
#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/settings_files.h"
#include "foundation/text/article_codes.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "platform/codepage.h"
#include "platform/file_io.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace qo {

QList<RecMovPn> ListaMovScheda;
// Slot 0 is January and slot 11 December, for the account and year loaded last; nothing here
// records which ones those were.
double TotEntrate[12] = {};
double TotUscite[12] = {};

namespace {

// Only a code starting with E, in either case, counts as income. Everything else, an empty code
// included, goes to the expenses.
bool CodMovEntrataTesto(const QString& codice) {
  return codice.trimmed().toUpper().startsWith(QLatin1Char('E'));
}

// ListaMovScheda came from a card that was not read whole: it is never written back over it.
bool ListaMovSchedaDanneggiata = false;

// Reads a text file's lines; a missing file gives no lines and true. An existing file that
// cannot be read is reported with its path and gives false.
bool LeggiRighe(const QString& percorso, QStringList& righe, bool& esiste) {
  righe.clear();
  esiste = platform::EsisteFile(percorso);
  if (!esiste) return true;
  if (!platform::LeggiRigheTesto(percorso, righe)) {
    ErroreLetturaFilePn(platform::TrovaPercorso(percorso));
    return false;
  }
  return true;
}

void SegnalaNumeriErrati(const QString& percorso, int riga) {
  ErroreConSuffisso(QStringLiteral("Dati numerici errati"),
                    QStringLiteral(" -> ") + platform::TrovaPercorso(percorso) +
                        QStringLiteral(" (riga ") + QString::number(riga) + QLatin1Char(')'));
}

bool LeggiIntero(const QString& testo, int& valore) {
  bool ok = false;
  valore = testo.trimmed().toInt(&ok);
  return ok;
}

// Any decimal number in plain or exponent notation, leading and trailing blanks skipped.
bool LeggiImporto(const QString& testo, double& valore) {
  bool ok = false;
  valore = testo.trimmed().toDouble(&ok);
  return ok && std::isfinite(valore);
}

}  // namespace

void ErroreLetturaFilePn(const QString& percorso) {
  MostraErrore(QStringLiteral("Il file non può essere letto (") +
               platform::TestoCodiceIO(platform::LeggiRisultatoIO()) + QStringLiteral("): ") +
               percorso);
}

// --- Accounts.

namespace {

// A run of registrations (IniziaSerieSaldi .. ConcludiSerieSaldi) reads the accounts file
// once: each of its entries looks up its account by number, and the list does not change
// while the run posts. Empty outside a run.
std::optional<QList<RecContoPn>> ContiInSerie;
bool SerieSaldiAttiva = false;

}  // namespace

QString PercorsoConti() {
  return PercorsoCompleto(DirPrimaNota, FileConti);
}

// The file holds two lines per account: the code, with an optional shared account after a bar,
// then the description. Position is what numbers an account, so blank pairs are kept: dropping one
// would renumber all those after it. Reading stops at 999 accounts, and a last line without its
// partner is ignored. A missing file gives an empty list and true.
bool CaricaConti(QList<RecContoPn>& conti) {
  if (ContiInSerie) {
    conti = *ContiInSerie;
    return true;
  }
  conti.clear();
  QStringList righe;
  bool esiste = false;
  if (!LeggiRighe(PercorsoConti(), righe, esiste)) return false;
  conti.reserve(righe.size() / 2);
  for (qsizetype i = 0; i + 1 < righe.size() && conti.size() < 999; i += 2) {
    RecContoPn conto;
    const QString& riga = righe.at(i);
    const qsizetype barra = riga.indexOf(QLatin1Char('|'));
    conto.Codice = (barra < 0 ? riga : riga.left(barra)).trimmed();
    if (barra >= 0) conto.Condiviso = riga.mid(barra + 1).remove(QLatin1Char('|')).trimmed();
    conto.Descrizione = righe.at(i + 1).trimmed();
    conti.append(conto);
  }
  // Only a successful read is kept for the run; after a failure the next lookup tries the file
  // again.
  if (SerieSaldiAttiva) ContiInSerie = conti;
  return true;
}

// Builds the two lines that CaricaConti reads back. Type P, in use, number 7, sharing with 12
// gives "PS007|12". The shared number is written only for types P and R, and is dropped when out
// of range or equal to the account itself.
QStringList RigheConto(const QString& tipo, bool attivo, int numero, int condiviso,
                       const QString& descrizione) {
  const QChar lettera = TipoContoDaCodice(tipo);
  QString riga =
      QString(lettera) + (attivo ? QLatin1Char('S') : QLatin1Char('N')) + NumeroTreCifre(numero);
  if ((lettera == QLatin1Char('P') || lettera == QLatin1Char('R')) && condiviso >= 1 &&
      condiviso <= 999 && condiviso != numero)
    riga += QLatin1Char('|') + QString::number(condiviso);
  return {riga, PulisciControlli(descrizione)};
}

// The first letter of the code gives the type; an empty code or an unknown letter falls back to C.
QChar TipoContoDaCodice(const QString& codice) {
  const QString t = codice.trimmed().toUpper();
  if (t.isEmpty()) return QLatin1Char('C');
  const QChar c = t.at(0);
  static const QString Tipi = QStringLiteral("CSBNPR");
  return Tipi.contains(c) ? c : QLatin1Char('C');
}

// Only an N in second place marks an account as not in use, so a code too short to have that
// letter counts as in use.
bool ContoInUso(const QString& codice) {
  return codice.size() < 2 || codice.at(1).toUpper() != QLatin1Char('N');
}

bool ContoSchedaUnica(const QString& codice) {
  const QChar t = TipoContoDaCodice(codice);
  return t == QLatin1Char('N') || t == QLatin1Char('R') || t == QLatin1Char('S');
}

QString CodMovUltime3(const QString& testo) {
  const QString t = testo.trimmed();
  return t.size() > 3 ? t.right(3) : t;
}

QString NumeroTreCifre(int n) {
  return QString::number(n).rightJustified(3, QLatin1Char('0'));
}

namespace {

// Account n of the file, or nullptr.
bool ContoNum(int n, RecContoPn& conto) {
  // Account n is the n-th pair of the file; the digits inside its code are not checked against n.
  // False covers a number out of range, a list that is too short and a file that cannot be read.
  if (n < 1 || n > 999) return false;
  QList<RecContoPn> conti;
  if (!CaricaConti(conti) || conti.size() < n) return false;
  conto = conti.at(n - 1);
  return true;
}

}  // namespace

QString CodiceContoNum(int n) {
  RecContoPn conto;
  return ContoNum(n, conto) ? conto.Codice : QString();
}

// An account that is not found has an empty code and therefore comes out as type C, the same as a
// real C account.
QChar TipoContoNum(int n) {
  return TipoContoDaCodice(CodiceContoNum(n));
}

// The match is exact, case included, and the first of several equal descriptions wins. Stored
// descriptions are trimmed on loading, so a text with blanks at its ends finds nothing.
QString CercaContoDaDescr(const QString& descrizione) {
  if (TestoVuoto(descrizione)) return QString();
  QList<RecContoPn> conti;
  if (!CaricaConti(conti)) return QString();
  for (const RecContoPn& c : std::as_const(conti))
    if (c.Descrizione == descrizione) return c.Codice;
  return QString();
}

// Accepts a full code or a bare number: "CS012" is cut to "012" and looks up account 12. When no
// number or no account comes out of it, the text is returned as it was, so the result cannot be
// used to test whether the account exists.
QString DescrizioneContoDaTesto(const QString& testo) {
  int n = 0;
  if (!LeggiIntero(CodMovUltime3(testo), n) || n < 1) return testo;
  RecContoPn conto;
  return ContoNum(n, conto) ? conto.Descrizione : testo;
}

QString DescrizioneContoNum(int n) {
  return DescrizioneContoDaTesto(QString::number(n));
}

// --- Cards.

QString PercorsoSchedaConto(int mese, int anno) {
  // Depends on the globals SchedaUnicaOk and NumContoAttivo, which must already describe the
  // wanted account. With a single card, month and year play no part in the name.
  if (SchedaUnicaOk)
    return PercorsoCompleto(DirPrimaNota,
                            QStringLiteral("Msc00") + NumContoAttivo + QStringLiteral(".Unc"));
  return PercorsoCompleto(DirPrimaNota, QLatin1Char('M') + GiornoMeseDueCifre(mese) +
                                            QStringLiteral("00") + NumContoAttivo +
                                            QLatin1Char('.') + AnnoDueCifre(anno));
}

QString PercorsoSchedaUnica(int n) {
  return PercorsoCompleto(DirPrimaNota,
                          QStringLiteral("Msc00") + NumeroTreCifre(n) + QStringLiteral(".Unc"));
}

QString PercorsoSaldiConto(const QString& numeroConto, int anno) {
  return PercorsoCompleto(
      DirPrimaNota, QStringLiteral("SLD00") + numeroConto + QLatin1Char('.') + AnnoDueCifre(anno));
}

QString TestoImportoPn(double importo) {
  return RigaEsteso(importo);
}

// A key from 1 to 31 is just a day and needs the card's month and year to become a full date. Any
// other key is taken as a date already and passes unchanged, so applying this twice does no harm.
int ChiaveDataScheda(int chiave, int mese, int anno) {
  return chiave >= 1 && chiave <= 31 ? CodificaData(chiave, mese, anno) : chiave;
}

QStringList RigheMovimento(const RecMovPn& mov) {
  return {QString::number(mov.ChiaveData), TestoImportoPn(mov.Importo),
          PulisciControlli(mov.Descrizione),
          PulisciControlli(FormattaCampo(mov.Codice) + QString::number(mov.NumReg))};
}

// Returns the number of movements read, 0 for a missing file, or -1 on failure. With svuota false
// the movements are appended to those already held, and the damaged mark of an earlier failed load
// stays. After a failure the movements read so far remain in the list, but SalvaScheda refuses to
// write them.
int CaricaScheda(const QString& percorso, bool svuota) {
  if (svuota) SvuotaMovScheda();
  QStringList righe;
  bool esiste = false;
  if (!LeggiRighe(percorso, righe, esiste)) {
    ListaMovSchedaDanneggiata = true;
    return -1;
  }
  int letti = 0;
  qsizetype i = 0;
  for (; i + 3 < righe.size(); i += 4) {
    RecMovPn mov;
    const bool chiaveOk = LeggiIntero(righe.at(i), mov.ChiaveData);
    if (!chiaveOk || !LeggiImporto(righe.at(i + 1), mov.Importo)) {
      SegnalaNumeriErrati(percorso, static_cast<int>(i) + (chiaveOk ? 2 : 1));
      ListaMovSchedaDanneggiata = true;
      return -1;
    }
    ConvertiMaiuscoleCodice(righe.at(i + 2).left(250), mov.Descrizione);
    const QString& ultima = righe.at(i + 3);
    const qsizetype barra = ultima.indexOf(QLatin1Char('|'));
    mov.Codice = (barra < 0 ? ultima : ultima.left(barra)).left(5).trimmed();
    if (barra >= 0) {
      const QString resto = ultima.mid(barra + 1);
      const qsizetype fine = resto.indexOf(QLatin1Char('|'));
      // An unreadable registration number becomes 0 and does not fail the load, unlike a bad key
      // or amount.
      if (!LeggiIntero(fine < 0 ? resto : resto.left(fine), mov.NumReg)) mov.NumReg = 0;
    }
    // A day-only key sets just the day; month and year are left as RecMovPn initialises them,
    // since the file does not hold them.
    if (mov.ChiaveData >= 1 && mov.ChiaveData <= 31) {
      mov.Giorno = mov.ChiaveData;
    } else {
      DecodificaData(mov.ChiaveData, mov.Giorno, mov.Mese, mov.Anno);
    }
    ListaMovScheda.append(std::move(mov));
    ++letti;
  }
  // A last entry cut short (not the blank lines a file may end with) means the card is not whole.
  for (; i < righe.size(); ++i) {
    if (!righe.at(i).trimmed().isEmpty()) {
      ErroreConSuffisso(QStringLiteral("Dati numerici errati"),
                        QStringLiteral(" -> ") + platform::TrovaPercorso(percorso) +
                            QStringLiteral(" (movimento incompleto)"));
      ListaMovSchedaDanneggiata = true;
      return -1;
    }
  }
  return letti;
}

// Month and year serve only to complete day-only keys, and the completed keys stay in
// ListaMovScheda after the save. Movements with neither code nor description are left out of the
// file even if they carry an amount. When nothing remains to write, the card's file is deleted.
bool SalvaScheda(const QString& percorso, int mese, int anno) {
  const QString reale = platform::TrovaPercorso(percorso);
  if (ListaMovSchedaDanneggiata) {
    MostraErrore(QStringLiteral("La scheda di Prima Nota non è stata riscritta perché il suo file "
                                "non è stato letto per intero; i dati salvati restano come "
                                "erano: ") +
                 reale);
    return false;
  }
  QStringList righe;
  righe.reserve(ListaMovScheda.size() * 4);
  for (RecMovPn& mov : ListaMovScheda) {
    if (TestoVuoto(mov.Codice + mov.Descrizione)) continue;
    mov.ChiaveData = ChiaveDataScheda(mov.ChiaveData, mese, anno);
    righe += RigheMovimento(mov);
  }
  if (righe.isEmpty()) {
    if (!platform::RimuoviFile(reale)) {
      platform::LeggiRisultatoIO();
      MostraErrore(QStringLiteral("La scheda di Prima Nota vuota non può essere cancellata: ") +
                   reale);
      return false;
    }
    return true;
  }
  QString motivo;
  if (platform::SalvaRigheTesto(reale, righe, &motivo)) return true;
  ErroreConSuffisso(QStringLiteral("Nel salvataggio scheda"),
                    QStringLiteral(" (") + motivo + QStringLiteral("): ") + reale);
  return false;
}

void SvuotaMovScheda() {
  ListaMovScheda.clear();
  ListaMovSchedaDanneggiata = false;
}

// Orders by key, then by registration number, keeping the existing order of equal entries.
// Day-only keys are smaller than full dates and come first. The dates are decoded again afterwards
// because SalvaScheda may have turned a day into a full date without touching the day, month and
// year fields.
void OrdinaScheda() {
  std::stable_sort(ListaMovScheda.begin(), ListaMovScheda.end(),
                   [](const RecMovPn& a, const RecMovPn& b) {
                     if (a.ChiaveData != b.ChiaveData) return a.ChiaveData < b.ChiaveData;
                     return a.NumReg < b.NumReg;
                   });
  for (RecMovPn& mov : ListaMovScheda)
    if (mov.ChiaveData > 31) DecodificaData(mov.ChiaveData, mov.Giorno, mov.Mese, mov.Anno);
}

// --- Balances.

namespace {

// A run of registrations keeps each balance file it touches in memory: the figures as the
// run left them, and what the run added to each slot (for a station on a network, whose
// file another station may have changed meanwhile).
struct SaldiInSerie {
  // Slots 0 to 11 are the income of the months and 12 to 23 the expenses, in the order of the
  // file's lines.
  std::array<double, 24> valori{};
  std::array<double, 24> aggiunte{};
  bool variati = false;
};
QHash<QString, SaldiInSerie> SaldiSerie;
// The balance files of the run as found on disk, by their exact names: each entry of the run
// looks its file up, which costs a scan of the folder while the file does not exist yet.
QHash<QString, QString> PercorsiSaldiSerie;

QString ChiaveSaldi(const QString& numeroConto, int anno) {
  const QString percorso = PercorsoSaldiConto(numeroConto, anno);
  if (!SerieSaldiAttiva) return platform::TrovaPercorso(percorso);
  auto it = PercorsiSaldiSerie.constFind(percorso);
  if (it == PercorsiSaldiSerie.cend())
    it = PercorsiSaldiSerie.insert(percorso, platform::TrovaPercorso(percorso));
  return *it;
}

bool LeggiSaldiDaFile(const QString& percorso, std::array<double, 24>& valori);

}  // namespace

// Drops whatever an unfinished run still held, unsaved changes included.
void IniziaSerieSaldi() {
  SaldiSerie.clear();
  PercorsiSaldiSerie.clear();
  ContiInSerie.reset();
  SerieSaldiAttiva = true;
}

// Returns the paths of the changed files that were not written; with scrivi false that is all of
// them.
QStringList ConcludiSerieSaldi(bool scrivi) {
  QStringList falliti;
  // The run is closed before any writing starts, working from a copy, so it is over even when some
  // files fail and must not be concluded again for a retry.
  const QHash<QString, SaldiInSerie> saldi = SaldiSerie;
  SaldiSerie.clear();
  PercorsiSaldiSerie.clear();
  ContiInSerie.reset();
  SerieSaldiAttiva = false;
  for (auto it = saldi.cbegin(); it != saldi.cend(); ++it) {
    if (!it->variati) continue;
    if (!scrivi) {
      falliti << it.key();
      continue;
    }
    std::array<double, 24> valori = it->valori;
    if (ModoRete) {
      // Another station may have written other months meanwhile: its figures are kept and
      // what this run added goes on top of them.
      std::array<double, 24> suDisco{};
      if (!LeggiSaldiDaFile(it.key(), suDisco)) {
        falliti << it.key();
        continue;
      }
      // If the run loaded 100 and brought it to 130, it added 30; should the disk now say 150, 180
      // is written and not 130.
      for (std::size_t i = 0; i < 24; ++i) valori[i] = suDisco[i] + it->aggiunte[i];
    }
    QStringList righe;
    for (double v : valori) righe += TestoImportoPn(v);
    QString motivo;
    if (!platform::SalvaRigheTesto(it.key(), righe, &motivo)) {
      ErroreConSuffisso(QStringLiteral("Nel salvataggio saldi"),
                        QStringLiteral(" (") + motivo + QStringLiteral("): ") + it.key());
      falliti << it.key();
    }
  }
  return falliti;
}

// During a run this gives the same text that ConcludiSerieSaldi lists for a failed file, so a
// caller can match accounts to failures.
QString PercorsoSaldiInSerie(const QString& numeroConto, int anno) {
  return ChiaveSaldi(numeroConto, anno);
}

bool CaricaSaldiConto(const QString& numeroConto, int anno) {
  if (SerieSaldiAttiva) {
    const QString chiave = ChiaveSaldi(numeroConto, anno);
    auto it = SaldiSerie.find(chiave);
    if (it == SaldiSerie.end()) {
      SaldiInSerie nuovi;
      // A file that fails to load is not stored, and the totals are zeroed so that another
      // account's figures do not stay behind. The caller must check the result before adding to
      // them and saving.
      if (!LeggiSaldiDaFile(chiave, nuovi.valori)) {
        std::fill(std::begin(TotEntrate), std::end(TotEntrate), 0.0);
        std::fill(std::begin(TotUscite), std::end(TotUscite), 0.0);
        return false;
      }
      it = SaldiSerie.insert(chiave, nuovi);
    }
    for (std::size_t i = 0; i < 12; ++i) {
      TotEntrate[i] = it->valori[i];
      TotUscite[i] = it->valori[i + 12];
    }
    return true;
  }
  return CaricaSaldiContoDaFile(numeroConto, anno);
}

namespace {

// A missing file is a year without movements: zeros and true. An existing file must have 24 valid
// amounts; otherwise all the values return to zero, so no half-read set gets out. Lines after the
// 24th are ignored.
bool LeggiSaldiDaFile(const QString& percorso, std::array<double, 24>& valori) {
  valori.fill(0.0);
  QStringList righe;
  bool esiste = false;
  if (!LeggiRighe(percorso, righe, esiste)) return false;
  if (!esiste) return true;
  for (int i = 0; i < 24; ++i) {
    double valore = 0.0;
    if (i >= righe.size() || !LeggiImporto(righe.at(i), valore)) {
      SegnalaNumeriErrati(percorso, i + 1);
      valori.fill(0.0);
      return false;
    }
    valori[std::size_t(i)] = valore;
  }
  return true;
}

}  // namespace

// Goes to the disk even during a run, so it does not see the changes the run has yet to write.
bool CaricaSaldiContoDaFile(const QString& numeroConto, int anno) {
  std::array<double, 24> valori{};
  const bool ok = LeggiSaldiDaFile(PercorsoSaldiConto(numeroConto, anno), valori);
  for (std::size_t i = 0; i < 12; ++i) {
    TotEntrate[i] = valori[i];
    TotUscite[i] = valori[i + 12];
  }
  return ok;
}

bool SalvaSaldiConto(const QString& numeroConto, int anno) {
  if (SerieSaldiAttiva) {
    // The account should have been loaded earlier in the run: a new entry starts from zeros, and
    // its whole figures would then count as added by the run.
    SaldiInSerie& saldi = SaldiSerie[ChiaveSaldi(numeroConto, anno)];
    for (std::size_t i = 0; i < 24; ++i) {
      const double nuovo = i < 12 ? TotEntrate[i] : TotUscite[i - 12];
      if (nuovo != saldi.valori[i]) {
        saldi.aggiunte[i] += nuovo - saldi.valori[i];
        saldi.valori[i] = nuovo;
        saldi.variati = true;
      }
    }
    return true;
  }
  QStringList righe;
  for (double v : TotEntrate) righe += TestoImportoPn(v);
  for (double v : TotUscite) righe += TestoImportoPn(v);
  QString motivo;
  const QString reale = platform::TrovaPercorso(PercorsoSaldiConto(numeroConto, anno));
  if (platform::SalvaRigheTesto(reale, righe, &motivo)) return true;
  ErroreConSuffisso(QStringLiteral("Nel salvataggio saldi"),
                    QStringLiteral(" (") + motivo + QStringLiteral("): ") + reale);
  return false;
}

// Sums the first n months, so 3 gives January to March; n is held between 0 and 12 to stay inside
// the array.
double TotaleEntrateMesi(int n) {
  n = std::clamp(n, 0, 12);
  double somma = 0.0;
  for (int i = 0; i < n; ++i) somma += TotEntrate[i];
  return somma;
}

double TotaleUsciteMesi(int n) {
  n = std::clamp(n, 0, 12);
  double somma = 0.0;
  for (int i = 0; i < n; ++i) somma += TotUscite[i];
  return somma;
}

void AzzeraStatoFilePrimaNota() {
  SaldiSerie.clear();
  PercorsiSaldiSerie.clear();
  ContiInSerie.reset();
  SerieSaldiAttiva = false;
  ListaMovScheda.clear();
  ListaMovScheda.squeeze();
  ListaMovSchedaDanneggiata = false;
  std::fill(std::begin(TotEntrate), std::end(TotEntrate), 0.0);
  std::fill(std::begin(TotUscite), std::end(TotUscite), 0.0);
}

// Rebuilds the twelve months of balances from the monthly cards; a missing card counts as zero. It
// leaves NumContoAttivo set to this account, because PercorsoSchedaConto builds the names from it,
// and it empties ListaMovScheda, so save any open card first. Single-card accounts have no monthly
// cards to add up, and nothing is done for them.
bool RicalcolaSaldiConto(const QString& numeroConto, int anno) {
  NumContoAttivo = numeroConto;
  if (SchedaUnicaOk) return true;
  double entrate[12] = {};
  double uscite[12] = {};
  bool ok = true;
  for (int mese = 1; mese <= 12 && ok; ++mese) {
    ok = CaricaScheda(PercorsoSchedaConto(mese, anno), true) >= 0;
    for (const RecMovPn& mov : std::as_const(ListaMovScheda))
      (CodMovEntrataTesto(mov.Codice) ? entrate : uscite)[mese - 1] += mov.Importo;
  }
  SvuotaMovScheda();
  if (!ok) return false;
  // The sums are copied only after all twelve cards were read, so a failure leaves both the shared
  // totals and the saved balances as they were.
  std::copy(std::begin(entrate), std::end(entrate), std::begin(TotEntrate));
  std::copy(std::begin(uscite), std::end(uscite), std::begin(TotUscite));
  return SalvaSaldiConto(numeroConto, anno);
}

// Accounts with a blank description are skipped, as they are only unused positions kept for the
// numbering. If the accounts cannot be read the result is empty, the same as when none is in use.
QString ElencoContiInUso() {
  QList<RecContoPn> conti;
  CaricaConti(conti);
  QString elenco;
  for (const RecContoPn& c : std::as_const(conti))
    if (ContoInUso(c.Codice) && !TestoVuoto(c.Descrizione)) elenco += FormattaCampo(c.Codice);
  return elenco;
}

}  // namespace qo
