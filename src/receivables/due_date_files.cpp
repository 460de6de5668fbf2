/*
 * Reads and writes the list of due-date books and the entries of the current book, both kept as
 * text files with one value per line. ScadenzarioCorrente decides which file the load, save and
 * lock calls work on, so it must stay the same from lock to unlock. Loading cuts the bytes into
 * lines, picks the layout from the first line, fills a global list and, for entries, sorts them by
 * date and annotation. Saving writes the newest layout, whichever was read. After an incomplete
 * load a flag blocks the save of the entries until the list is freed or loaded again.
 */
#include "receivables/due_date_files.h"
#include "foundation/files/paths.h"

#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/globals.h"
#include "foundation/multiuser/named_locks.h"
#include "foundation/settings/settings_files.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/article_codes.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/text/number_texts.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "platform/codepage.h"
#include "platform/file_io.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <vector>

namespace qo {

QList<CodS> ElencoScadenzari;
// The entries of the book loaded last, not necessarily of the current one: ImpostaScadenzario
// changes the number but leaves this list alone, and SalvaScadenze writes it to whatever book is
// current.
QList<RecGSCA> ElencoScadenze;

namespace {

// The entry list came from a book file that could not be read whole: it is never written
// back over that file.
bool ElencoScadenzeDanneggiato = false;

// A line of a text file seen in place in its bytes. The lines follow the rules of the text
// files (CR LF, LF or a lone CR ends a line; a line end at the end of the file opens none).
struct Riga {
  // Points into the buffer the lines were cut from, so that buffer must outlive it and stay
  // unchanged. The default value, with length zero, stands for a line past the end of the file.
  const char* p = nullptr;
  qsizetype n = 0;
  QString Testo() const { return platform::DaWindows1252(p, n); }
  bool Vuota() const {
    // Bytes up to 32, blanks and control characters, count as empty. The cast matters for accented
    // letters, which are negative where char is signed and would pass for blanks.
    for (qsizetype i = 0; i < n; ++i)
      if (static_cast<unsigned char>(p[i]) > 32) return false;
    return true;
  }
};

std::vector<Riga> DividiRighe(const QByteArray& dati) {
  std::vector<Riga> righe;
  const char* p = dati.constData();
  const char* const fine = p + dati.size();
  // Only a guess at the size: a file with lone CR line ends holds more lines than this, and the
  // vector then grows.
  righe.reserve(static_cast<std::size_t>(std::count(p, fine, '\n')) + 1);
  while (p < fine) {
    const char* e = p;
    while (e < fine && *e != '\n' && *e != '\r') ++e;
    righe.push_back({p, e - p});
    if (e == fine) break;
    // CR LF is skipped as one line end, otherwise an empty line would appear between any two. So
    // "a", CR LF, "b", CR LF gives two lines, and the loop ends because nothing is left after the
    // last one.
    e += (*e == '\r' && e + 1 < fine && e[1] == '\n') ? 2 : 1;
    p = e;
  }
  return righe;
}

// The plain integers the program writes (an optional minus and up to nine digits) are read in
// place; any other text goes the way of ConvertiInteroFlag.
int LeggiInteroRiga(const Riga& riga, bool& errore) {
  const qsizetype n = riga.n;
  const bool meno = n > 0 && riga.p[0] == '-';
  // Nine digits reach at most 999999999, which fits an int, so the sum below cannot overflow. An
  // empty line, a lone minus or a longer number skips this branch.
  if (n > (meno ? 1 : 0) && n <= (meno ? 10 : 9)) {
    int valore = 0;
    qsizetype i = meno ? 1 : 0;
    for (; i < n && riga.p[i] >= '0' && riga.p[i] <= '9'; ++i)
      valore = valore * 10 + (riga.p[i] - '0');
    // "-15" starts at the second character, builds 15 and returns -15. If a character other than a
    // digit stopped the loop, the full converter decides, and it alone can raise the error flag.
    if (i == n) return meno ? -valore : valore;
  }
  return ConvertiInteroFlag(riga.Testo().trimmed(), errore);
}

// An amount line: with the letter "E" beyond its 10th character a number in exponent
// notation; otherwise every point becomes a comma and the text is read with format code 30.
double LeggiImportoRiga(const Riga& riga, bool& errore) {
  const char* e = static_cast<const char*>(std::memchr(riga.p, 'E', static_cast<size_t>(riga.n)));
  if (e != nullptr && e - riga.p >= 10) return LeggiNumeroEsp(riga.Testo().trimmed(), errore);
  QByteArray testo(riga.p, riga.n);
  // SalvaScadenze writes amounts with a point, so "610.00" becomes "610,00" here before it is
  // read.
  testo.replace('.', ',');
  double valore = 0.0;
  // The quick reader comes first; when it refuses the text, or the text is over 64 bytes, the
  // slower one reads it and can raise the error flag.
  if (testo.size() <= 64 &&
      LeggiNumeroSempliceByte(testo.constData(), static_cast<int>(testo.size()), 30, valore))
    return valore;
  return ConvertiRealeFlag(platform::DaWindows1252(testo), 30, errore);
}

// Tested at the start of an entry, so blank lines at the end of a file do not open a new one,
// while blank lines inside an entry are still read as values. It stops at the first line with
// content.
bool SoloRigheVuote(const std::vector<Riga>& righe, std::size_t da) {
  for (std::size_t i = da; i < righe.size(); ++i)
    if (!righe[i].Vuota()) return false;
  return true;
}

// Brings a number into the 16-bit range of the date fields: -1 becomes 0 and 70000 becomes 65535
// instead of wrapping.
uint16_t Breve(int n) {
  return static_cast<uint16_t>(std::clamp(n, 0, 65535));
}

}  // namespace

// --- The book list.

void LiberaScadenzari() {
  ElencoScadenzari.clear();
}

void CaricaScadenzari() {
  // The old list goes first, so a missing or unreadable file leaves an empty list and not the
  // previous one. A missing file is no error; an unreadable one is shown.
  LiberaScadenzari();
  const QString percorso = PercorsoCompleto(DirArchivi, FileElencoScadenzari);
  if (!platform::EsisteFile(percorso)) return;
  QByteArray dati;
  if (!platform::LeggiFileIntero(percorso, dati)) {
    MostraErrore(QStringLiteral("L'elenco degli Scadenzari non può essere letto (") +
                 platform::TestoCodiceIO(platform::LeggiRisultatoIO()) + QStringLiteral("): ") +
                 percorso);
    return;
  }
  const std::vector<Riga> righe = DividiRighe(dati);
  if (righe.empty()) return;
  const QString marca = righe.front().Testo().trimmed();
  // Without a known mark the first line is already data and an entry has two lines, number and
  // description. The marks add three lines for the notice, and the newest a sixth for Utente.
  int perVoce = 2;
  qsizetype pos = 0;
  if (marca == MarcaElencoScadenzari) {
    perVoce = 6;
    pos = 1;
  } else if (marca == QStringLiteral("333")) {
    perVoce = 5;
    pos = 1;
  }
  bool errore = false;
  while (pos < righe.size() && !SoloRigheVuote(righe, pos)) {
    CodS s;
    // Past the last line this gives an empty one, so a short last entry cannot read outside the
    // vector.
    auto riga = [&]() { return pos < righe.size() ? righe[pos++] : Riga(); };
    s.Codice = LeggiInteroRiga(riga(), errore);
    s.Descr = PulisciTesto(riga().Testo());
    if (perVoce >= 5) {
      const Riga avviso = riga();
      // A blank line means no notice; testing it first keeps it from being converted as a number.
      s.AvvisoOk = !avviso.Vuota() && LeggiInteroRiga(avviso, errore) > 0;
      s.ggPrima = LeggiInteroRiga(riga(), errore);
      s.ggDopo = LeggiInteroRiga(riga(), errore);
      if (perVoce == 6) s.Utente = LeggiInteroRiga(riga(), errore);
    }
    ElencoScadenzari.append(s);
  }
  // Bad numbers are gathered in one flag and reported once, after the whole list has been read.
  SegnalaDatiErrati(errore, QString());
}

namespace {

QStringList RigheElencoScadenzari(const QList<CodS>& elenco) {
  QStringList righe{MarcaElencoScadenzari};
  for (const CodS& s : elenco) {
    // A book without a description is left out of the file, so it is gone at the next load. The
    // six lines written for the others follow the order in which CaricaScadenzari reads them.
    if (TestoVuoto(s.Descr)) continue;
    righe << QString::number(s.Codice) << PulisciControlli(s.Descr) << RigaFlag(s.AvvisoOk)
          << QString::number(s.ggPrima) << QString::number(s.ggDopo) << QString::number(s.Utente);
  }
  return righe;
}

// Takes the list as a parameter so that the predefined books can be written without touching
// ElencoScadenzari.
bool ScriviElencoScadenzari(const QList<CodS>& elenco) {
  QString motivo;
  if (!platform::SalvaRigheTesto(PercorsoCompleto(DirArchivi, FileElencoScadenzari),
                                 RigheElencoScadenzari(elenco), &motivo)) {
    MostraErrore(QStringLiteral("L'elenco degli Scadenzari non è stato salvato: ") + motivo);
    return false;
  }
  return true;
}

}  // namespace

bool SalvaScadenzari() {
  return ScriviElencoScadenzari(ElencoScadenzari);
}

QList<CodS> ScadenzariPredefiniti() {
  CodS clienti;
  clienti.Codice = 1;
  clienti.Descr = QStringLiteral("Clienti");
  CodS fornitori;
  fornitori.Codice = 2;
  fornitori.Descr = QStringLiteral("Fornitori");
  return {clienti, fornitori};
}

bool CreaScadenzariPredefiniti() {
  // True here means nothing to do: no archive folder is set, it does not exist, or it already has
  // a book list, which is never overwritten. False is left for a failed write.
  if (TestoVuoto(DirArchivi) || !QFileInfo(platform::TrovaPercorso(CartellaArchivi())).isDir() ||
      platform::EsisteFile(PercorsoCompleto(DirArchivi, FileElencoScadenzari)))
    return true;
  return ScriviElencoScadenzari(ScadenzariPredefiniti());
}

QString DescrizioneScadenzario(int numero) {
  // Searches the list in memory, so CaricaScadenzari must have run. An unknown number gives an
  // empty text, and of two books with the same number the first one counts.
  for (const CodS& s : std::as_const(ElencoScadenzari))
    if (s.Codice == numero) return s.Descr;
  return QString();
}

// --- The current book.

QString ImpostaScadenzario(int numero) {
  // Numbers outside the range are brought to its ends, 0 to 1 and 12000 to 9999. Nothing is loaded
  // or locked here; the later calls pick up the new path.
  ScadenzarioCorrente = InteroQuattroCifre(LimitaValore(numero, 1, 9999));
  return PercorsoFileScadenze();
}

QString PercorsoFileScadenze() {
  return PercorsoCompleto(DirArchivi,
                          QStringLiteral("GSCA") + ScadenzarioCorrente + QStringLiteral(".DAT"));
}

// Goes by the first character that is not blank, in either case: "P" and " pagata" are paid, a
// blank or empty text is not.
bool TestoIndicaPagato(const QString& testo) {
  const QString t = testo.trimmed();
  return !t.isEmpty() && (t.front() == u'P' || t.front() == u'p');
}

void LiberaScadenze() {
  ElencoScadenze.clear();
  // The flag goes with the list. A save after this call would find no entries and remove the
  // current book's file, so save first and free afterwards.
  ElencoScadenzeDanneggiato = false;
}

void RicalcolaChiaviScadenze() {
  // To be called after dates are edited in the list: the key is a derived value, and sorting and
  // payment search use it instead of the three date fields.
  for (RecGSCA& s : ElencoScadenze) s.Rd = CodificaData31(s.SG, s.SM, s.SA);
}

void OrdinaScadenze() {
  // Positions are sorted, not records: by date key, then, only among entries of one date, by
  // the annotation's comparison key, made once per such entry. Stable throughout.
  const qsizetype n = ElencoScadenze.size();
  // With date keys 5, 3, 5 the first sort gives positions 1, 0, 2. Entries 0 and 2 share a date,
  // so only these two get annotation keys and are sorted again.
  std::vector<qsizetype> ordine(static_cast<std::size_t>(n));
  for (qsizetype i = 0; i < n; ++i) ordine[static_cast<std::size_t>(i)] = i;
  std::stable_sort(ordine.begin(), ordine.end(), [](qsizetype a, qsizetype b) {
    return ElencoScadenze[a].Rd < ElencoScadenze[b].Rd;
  });
  std::vector<QString> chiavi(static_cast<std::size_t>(n));
  for (auto inizio = ordine.begin(); inizio != ordine.end();) {
    const int rd = ElencoScadenze[*inizio].Rd;
    auto fine = inizio + 1;
    while (fine != ordine.end() && ElencoScadenze[*fine].Rd == rd) ++fine;
    // An entry alone on its date is already in place, and no comparison key is made for it.
    if (fine - inizio > 1) {
      for (auto i = inizio; i != fine; ++i)
        chiavi[static_cast<std::size_t>(*i)] = ChiaveConfronto(ElencoScadenze[*i].Annotz);
      std::stable_sort(inizio, fine, [&chiavi](qsizetype a, qsizetype b) {
        return QString::compare(chiavi[static_cast<std::size_t>(a)],
                                chiavi[static_cast<std::size_t>(b)], Qt::CaseSensitive) < 0;
      });
    }
    inizio = fine;
  }
  QList<RecGSCA> ordinate;
  ordinate.reserve(n);
  // Each position occurs once in the order, so each record is moved exactly once and none is read
  // after its move.
  for (qsizetype i : ordine) ordinate.append(std::move(ElencoScadenze[i]));
  ElencoScadenze = std::move(ordinate);
}

bool CaricaScadenze() {
  LiberaScadenze();
  const QString percorso = PercorsoFileScadenze();
  // A book without a file is an empty book and a good load. SalvaScadenze removes the file when no
  // entry is left, so this is a normal state.
  if (!platform::EsisteFile(percorso)) return true;
  QByteArray dati;
  if (!platform::LeggiFileIntero(percorso, dati)) {
    ElencoScadenzeDanneggiato = true;
    MostraErrore(QStringLiteral("Lo Scadenzario ") + ScadenzarioCorrente +
                 QStringLiteral(" non può essere letto (") +
                 platform::TestoCodiceIO(platform::LeggiRisultatoIO()) + QStringLiteral("): ") +
                 percorso);
    return false;
  }
  const std::vector<Riga> righe = DividiRighe(dati);
  std::size_t pos = 0;
  // Three layouts start from here: no mark or the older mark means seven lines an entry, the
  // current mark nine. The two extra lines are payment date and payment notes.
  std::size_t perVoce = 7;
  bool antico = true;
  if (!righe.empty()) {
    const QString marca = righe.front().Testo().trimmed();
    if (marca == MarcaScadenzario) {
      perVoce = 9;
      antico = false;
      pos = 1;
    } else if (marca == QStringLiteral("333")) {
      antico = false;
      pos = 1;
    }
  }
  ElencoScadenze.reserve(static_cast<qsizetype>(righe.size() / perVoce + 1));
  bool errore = false;
  bool tronco = false;
  bool dieciRighe = false;
  const QString annuale = QStringLiteral("ANNUALE");
  while (pos < righe.size() && !SoloRigheVuote(righe, pos)) {
    const std::size_t necessarie = dieciRighe ? 10 : perVoce;
    // An entry cut short is not read at all. With nine-line entries, a mark and 20 more lines give
    // two entries, and the two lines left over end the loop as incomplete.
    if (righe.size() - pos < necessarie) {
      tronco = true;
      break;
    }
    auto riga = [&]() { return pos < righe.size() ? righe[pos++] : Riga(); };
    RecGSCA s;
    s.SG = Breve(LeggiInteroRiga(riga(), errore));
    s.SM = Breve(LeggiInteroRiga(riga(), errore));
    s.SA = Breve(LeggiInteroRiga(riga(), errore));
    s.IMPORTO = LeggiImportoRiga(riga(), errore);
    s.Annotz = riga().Testo();
    // In the oldest layout a kind line "#<+>#" marks an entry (and every later one) of ten
    // lines: the kind, the paid mark and two more annotation lines follow it.
    Riga tipo = riga();
    if (antico && !dieciRighe && tipo.n >= 5 && std::memcmp(tipo.p, "#<+>#", 5) == 0) {
      dieciRighe = true;
      // Only seven lines were assured for this first long entry and six are used up. Four more are
      // needed, so the count is checked again; later entries are checked for ten at the top of the
      // loop.
      if (righe.size() - pos < 4) {
        tronco = true;
        break;
      }
    }
    // In a ten-line entry the line just read is the marker, and the real kind is the next one.
    if (dieciRighe) tipo = riga();
    // Shortens the view to five bytes; the file's buffer is not changed.
    if (antico && !dieciRighe) tipo.n = std::min<qsizetype>(tipo.n, 5);
    s.TIPOSC = tipo.Testo();
    const Riga pagato = riga();
    // Only the first byte counts, and an empty line means unpaid.
    s.Pagato = pagato.n == 0
                   ? QChar(u' ')
                   : QChar(platform::CarattereWindows1252(static_cast<unsigned char>(pagato.p[0])));
    if (dieciRighe) {
      s.Annotz += QLatin1Char(' ') + riga().Testo();
      s.Annotz += QLatin1Char(' ') + riga().Testo();
    } else if (perVoce == 9) {
      s.DataPag = LeggiInteroRiga(riga(), errore);
      s.NotePag = riga().Testo();
    }
    if (ConversioneDescrizioni != 1) ConvertiMaiuscoleCodice(s.Annotz, s.Annotz);
    // A yearly entry from a past year moves to the working year and becomes unpaid again. This
    // happens in memory at each load and reaches the file when the book is saved.
    if (s.SA < AnnoLavoro && s.TIPOSC == annuale) {
      s.SA = Breve(AnnoLavoro);
      s.Pagato = QLatin1Char(' ');
      // 29 February rolled into a year that has none is the 28th.
      if (s.SM >= 1 && s.SM <= 12) s.SG = Breve(std::min<int>(s.SG, GiorniDelMese(s.SM, s.SA)));
    }
    // The key must follow the yearly change above, otherwise the entry would be sorted under its
    // old date.
    s.Rd = CodificaData31(s.SG, s.SM, s.SA);
    ElencoScadenze.append(std::move(s));
  }
  SegnalaDatiErrati(errore, QStringLiteral("Scad: ") + ScadenzarioCorrente);
  if (tronco) {
    MostraErrore(QStringLiteral("Lo Scadenzario ") + ScadenzarioCorrente +
                 QStringLiteral(" è incompleto: l'ultima scadenza del file è interrotta (") +
                 percorso + QLatin1Char(')'));
  }
  OrdinaScadenze();
  // Entries that were read stay in the list and can be shown, but false and the flag tell that the
  // list is not the whole file, and SalvaScadenze then refuses to write it.
  ElencoScadenzeDanneggiato = errore || tronco;
  return !ElencoScadenzeDanneggiato;
}

QStringList RigheScadenza(const RecGSCA& s) {
  QString importo = FormattaNumeroSenzaSep(s.IMPORTO);
  importo.replace(QLatin1Char(','), QLatin1Char('.'));
  // The amount needs its line even when the formatted text is empty: each entry has nine lines,
  // and a missing one would shift those after it.
  if (importo.isEmpty()) importo = QStringLiteral("0");
  // The order is the one CaricaScadenze reads in the nine-line layout, and appends use it too. The
  // texts are cleaned because a line break inside one would split it and displace the lines that
  // follow.
  return {QString::number(s.SG),
          QString::number(s.SM),
          QString::number(s.SA),
          importo,
          PulisciControlli(s.Annotz),
          PulisciControlli(s.TIPOSC),
          TestoIndicaPagato(QString(s.Pagato)) ? QStringLiteral("P") : QStringLiteral(" "),
          QString::number(s.DataPag),
          PulisciControlli(s.NotePag)};
}

bool SalvaScadenze() {
  const QString percorso = PercorsoFileScadenze();
  if (ElencoScadenzeDanneggiato) {
    MostraErrore(QStringLiteral("Lo Scadenzario ") + ScadenzarioCorrente +
                 QStringLiteral(" non è stato riscritto perché il suo file non è stato letto "
                                "per intero; i dati salvati restano come erano: ") +
                 percorso);
    return false;
  }
  QStringList righe{MarcaScadenzario};
  // Entries with a blank annotation are not written, so clearing the annotation is enough to drop
  // an entry at the next save.
  for (const RecGSCA& s : std::as_const(ElencoScadenze))
    if (TestoNonVuoto(s.Annotz)) righe += RigheScadenza(s);
  const QString reale = platform::TrovaPercorso(percorso);
  // Only the layout mark is there, so no entry was kept: the file is removed instead of leaving an
  // empty book behind.
  if (righe.size() == 1) {
    if (!platform::RimuoviFile(reale)) {
      platform::LeggiRisultatoIO();
      MostraErrore(QStringLiteral("Lo Scadenzario vuoto ") + ScadenzarioCorrente +
                   QStringLiteral(" non può essere cancellato: ") + reale);
      return false;
    }
    return true;
  }
  // Must run before the write, while the file still holds the previous content.
  SalvaCopieParametri(reale);
  QString motivo;
  if (!platform::SalvaRigheTesto(reale, righe, &motivo)) {
    MostraErrore(QStringLiteral("Lo Scadenzario ") + ScadenzarioCorrente +
                 QStringLiteral(" non è stato salvato (") + motivo + QStringLiteral("): ") + reale);
    return false;
  }
  return true;
}

bool BloccaScadenzario() {
  // The lock goes by the path of the current book. Changing the book before SbloccaScadenzario
  // would release another path and leave this one locked.
  return BloccaArchivio(PercorsoFileScadenze(), EtichettaBloccoScadenze);
}

void SbloccaScadenzario() {
  SbloccaArchivio(PercorsoFileScadenze());
}

void RiscriviTuttiScadenzari() {
  // The loop below switches the current book, so number and description are kept here and put back
  // at the end.
  const QString corrente = ScadenzarioCorrente;
  const QString descrizione = DescrScadenzarioCorrente;
  CaricaScadenzari();
  for (const CodS& s : std::as_const(ElencoScadenzari)) {
    ImpostaScadenzario(s.Codice);
    DescrScadenzarioCorrente = s.Descr;
    // A book whose lock is refused is left as it is and the run goes on; there is no lock to
    // release in that case.
    if (!BloccaScadenzario()) continue;
    // A book that could not be read whole was reported by its load and stays as it is.
    if (CaricaScadenze()) SalvaScadenze();
    SbloccaScadenzario();
  }
  // Both global lists end up empty, so a caller that had a book or the book list loaded must load
  // it again.
  LiberaScadenze();
  LiberaScadenzari();
  ScadenzarioCorrente = corrente;
  DescrScadenzarioCorrente = descrizione;
}

void AzzeraStatoFileScadenze() {
  ElencoScadenzari.clear();
  // Clearing may keep the reserved memory; squeeze gives it back.
  ElencoScadenzari.squeeze();
  ElencoScadenze.clear();
  ElencoScadenze.squeeze();
  ElencoScadenzeDanneggiato = false;
}

}  // namespace qo
