/*
 * Turns the records of a text file into new registry elements or into changes to existing ones.
 * TabellaCampiImport says where each field is found and ParametriImportazione how to read the
 * file; both are stored together as an ordered list of lines. In a run the file becomes lines,
 * LettoreRecordImport joins them into records, and MotoreImportazione filters each record, takes
 * its fields from record_ and writes them. PreparaImportazione must come first, because the run
 * and the preview use the flags, rows and numbers it works out. erroreNumerico_ is the shared
 * signal that stops both.
 */
#include "admin/registry_import_engine.h"

#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/files/logs.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/settings_files.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "foundation/windows/messages/wait_window.h"
#include "platform/codepage.h"
#include "platform/file_io.h"
#include "platform/interaction_port.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/archive_record_file.h"
#include "registry/archive/registry_names.h"
#include "registry/notes/record_notes.h"

#include <QDate>
#include <QElapsedTimer>
#include <QStringDecoder>

#include <algorithm>
#include <cmath>

namespace qo {

namespace {

// Written as the first line of a parameter file; LeggiRigheParametriImport steps over that line
// without comparing it.
const QString impVersioneParametri = QStringLiteral("VersKVD_30.09_2003");
// Closes the block of options. The reader looks for it to find where the cells begin, so it must
// match the stored line exactly.
const QString impFineParametri = QStringLiteral("##FineDatiParImp##");
// Blank lines written before each end marker. The reader skips whatever stands between the last
// option it knows and the marker, so their number is not critical to it.
constexpr int impRigheVuoteParametri = 30;
// Number-format code of the multiplier and of the numbers read from the file.
constexpr int impCodiceNumeri = 30;

// The integer of a text; ok false for a text that is not one (a blank is 0).
int impIntero(const QString& testo, bool& ok) {
  const QString t = testo.trimmed();
  if (t.isEmpty()) {
    ok = true;
    return 0;
  }
  // Texts such as "1.5" or "12a", and numbers too large for an int, give 0 with ok false.
  return t.toInt(&ok);
}

// Where the field that starts at inizio ends: for a qualified field the index after its
// closing qualifier (-1 when it does not close), else inizio itself.
qsizetype impFineQualificato(const QString& riga, qsizetype inizio, QChar q, QString* valore) {
  qsizetype k = inizio + 1;
  while (k < riga.size()) {
    if (riga.at(k) == q) {
      // A doubled qualifier stands for one literal character. With the quotation mark as q,
      // "a""b",c gathers a"b: the pair at 2 and 3 adds one mark, the mark at 5 closes, and the
      // result is 6, the index of the comma.
      if (k + 1 < riga.size() && riga.at(k + 1) == q) {
        if (valore) valore->append(q);
        k += 2;
        continue;
      }
      return k + 1;
    }
    if (valore) valore->append(riga.at(k));
    ++k;
  }
  // The end came before a closing qualifier. valore keeps what was gathered, and
  // EstraiCampoDelimitato uses it as the field.
  return -1;
}

// The index of the qualifier that opens the field at inizio (blanks before it allowed), or
// -1 when the field is not qualified.
qsizetype impApreQualificato(const QString& riga, qsizetype inizio, QChar q) {
  if (q.isNull()) return -1;
  // Only spaces are stepped over and not tabs, because a tab can be the separator and skipping it
  // would run into the next field.
  qsizetype k = inizio;
  while (k < riga.size() && riga.at(k) == u' ') ++k;
  return k < riga.size() && riga.at(k) == q ? k : -1;
}

// A date as the registry's date fields take it: digits with "/", "-", "." or blanks between
// them (or a month's name), giving a day that exists.
bool impDataValida(const QString& testo) {
  // The month's name is replaced for the character test only; LeggiData below gets the text as it
  // was, merely trimmed.
  const QString t = SostituisciNomeMese(testo.trimmed());
  bool cifra = false;
  for (QChar c : t) {
    if (c.isDigit())
      cifra = true;
    else if (c != u'/' && c != u'-' && c != u'.' && c != u' ')
      return false;
  }
  int g = 0, m = 0, a = 0;
  // At least one digit is required, so "--" fails, and QDate refuses days that do not exist, such
  // as 31/02.
  return cifra && LeggiData(testo.trimmed(), g, m, a) && QDate(a, m, g).isValid();
}

// Field numbers, not table rows: PreparaImportazione finds the row of each one in the current
// archive and marks it as a price.
const std::array<int, 12> impCampiPrezzo = {6, 7, 8, 9, 10, 28, 29, 30, 31, 36, 41, 52};

}  // namespace

// --- Field table -------------------------------------------------------------------------

QString TabellaCampiImport::Cella(int colonna, int riga) const {
  // A cell outside the table, or beyond the end of a short row, reads as empty, so callers need no
  // range test of their own.
  if (riga < 0 || riga >= Righe() || colonna < 0 || colonna >= righe[std::size_t(riga)].size())
    return QString();
  return righe[std::size_t(riga)].at(colonna);
}

// A write outside the table is ignored. A row shorter than colonne is first filled up with empty
// cells, because assigning to an index past the end of the list is not allowed.
void TabellaCampiImport::ImpostaCella(int colonna, int riga, const QString& testo) {
  if (riga < 0 || riga >= Righe() || colonna < 0 || colonna >= colonne) return;
  QStringList& r = righe[std::size_t(riga)];
  while (r.size() < colonne) r.append(QString());
  r[colonna] = testo;
}

bool ArchivioTipoArticoli(const RecArchivio* archivio) {
  return archivio != nullptr &&
         (archivio->TipoArc7 == AArticoli78 || archivio->DAT.TipoArchArticoliOk);
}

// Gives the row of an active field, which is also its index in DatiCampi, counted from 1. The
// result is 0 when the field is not active or lies beyond the fields of the archive, and callers
// must test for it.
int RigaCampoNumero(const RecArchivio* archivio, int numero) {
  const int r = NumCampoAttivo(archivio, numero);
  return archivio != nullptr && r >= 1 && r <= std::min(archivio->Arita, MaxCampiArchivio) ? r : 0;
}

QString PaginaAiutoImport(const RecArchivio* archivio, int modo) {
  const int tipo = archivio ? int(archivio->TipoArc7) : 1;
  static const char* importa[] = {
      "archivi2\\importa_articoli_arc.html", "archivi2\\importa_clienti_arc.html",
      "archivi2\\importa_fornitori_arc.html", "archivi2\\importa_personale_arc.html"};
  static const char* aggiorna[] = {
      "archivi2\\aggiorna_dati_articoli.html", "archivi2\\aggiorna_dati_clienti.html",
      "archivi2\\aggiorna_dati_fornitori.html", "archivi2\\aggiorna_dati_personale.html"};
  // Types 0, 1 and 2 have their own pages and any other type shares the fourth; a null archive
  // counts as type 1.
  const int k = tipo == 0 ? 0 : tipo == 1 ? 1 : tipo == 2 ? 2 : 3;
  return QString::fromLatin1(modo == 1 ? importa[k] : aggiorna[k]);
}

// Returns a reference to the global itself, so a caller can store the new name through it. Type 1,
// a null archive and the types not listed share the default one.
QString& NomeParametriRicordato(const RecArchivio* archivio) {
  switch (archivio ? int(archivio->TipoArc7) : 1) {
    case 0:
      return NomeParamImportaArt;
    case 2:
      return NomeParamImportaFor;
    case 6:
      return NomeParamImportaPrs;
    default:
      return NomeParamImportaCli;
  }
}

// The number of headings must agree with colonne in InizializzaTabellaCampi: 8 in mode 1, with the
// two columns for initial values, and 6 otherwise.
static QStringList impIntestazioni(int modo, int formato) {
  QStringList h{QStringLiteral("N"),
                QStringLiteral("Nome campo"),
                QStringLiteral("L.C."),
                formato == 1 ? QStringLiteral("Da car.") : QStringLiteral("Posiz."),
                QStringLiteral("Lungh."),
                modo == 1 ? QStringLiteral("S/N leggi") : QStringLiteral("S/N aggiorna")};
  if (modo == 1) h << QStringLiteral("S/N inizializza") << QStringLiteral("al Valore");
  return h;
}

// Row 0 holds the headings, so row r describes field r of DatiCampi. The position column starts
// empty, which means that no field is read yet.
TabellaCampiImport InizializzaTabellaCampi(const RecArchivio* archivio, int modo, int formato) {
  TabellaCampiImport t;
  t.colonne = modo == 1 ? 8 : 6;
  t.righe.push_back(impIntestazioni(modo, formato));
  const int n = archivio ? std::min(archivio->Arita, MaxCampiArchivio) : 0;
  for (int r = 1; r <= n; ++r) {
    const INF_CAMPI& c = archivio->DatiCampi[std::size_t(r)];
    // In fixed width the length is the exact slice to cut, so it is the field's own. In a
    // delimited file it is only an upper limit, so 100 is added: a field of 30 gets 30 or 130.
    const int lungh = formato == 1 ? c.LunghCampo : c.LunghCampo + 100;
    QStringList riga{
        QString::number(r),     c.NomeCampo,        QString::number(c.LunghCampo), QString(),
        QString::number(lungh), QStringLiteral("S")};
    if (modo == 1) riga << QString() << QString();
    t.righe.push_back(riga);
  }
  return t;
}

void RiscriviLunghezzeCampi(const RecArchivio* archivio, TabellaCampiImport& t, int formato) {
  // The position heading depends on the format and not on the mode, so asking for the headings of
  // mode 1 suits both kinds of table.
  if (!t.righe.empty()) t.ImpostaCella(ColImpPosizione, 0, impIntestazioni(1, formato).at(3));
  for (int r = 1; r < t.Righe(); ++r) {
    t.ImpostaCella(ColImpNumero, r, QString::number(r));
    // Rows beyond the fields of the archive get their number and keep everything else.
    if (archivio == nullptr || r > archivio->Arita || r > MaxCampiArchivio) continue;
    const INF_CAMPI& c = archivio->DatiCampi[std::size_t(r)];
    t.ImpostaCella(ColImpNome, r, c.NomeCampo);
    t.ImpostaCella(ColImpLunghCampo, r, QString::number(c.LunghCampo));
    // In fixed width the length cells are left alone, as they belong to the layout of the file and
    // not to the archive.
    if (formato == 0) t.ImpostaCella(ColImpLunghezza, r, QString::number(c.LunghCampo + 100));
  }
}

// Works out the flags from what is filled in: a field with a position is read, and in mode 1 a
// field with a value is initialised. The flag columns are overwritten, so choices made there by
// hand are lost.
void ImpostaSiNoTabella(TabellaCampiImport& t, int modo) {
  for (int r = 1; r < t.Righe(); ++r) {
    t.ImpostaCella(ColImpLeggi, r, FlagInSN(TestoNonVuoto(t.Cella(ColImpPosizione, r))));
    if (modo == 1)
      t.ImpostaCella(ColImpInizializza, r, FlagInSN(TestoNonVuoto(t.Cella(ColImpValore, r))));
  }
}

// Fills in a ready-made fixed-width layout, replacing the options and cells it covers. For an
// archive that is not of the articles kind it returns false and changes nothing.
bool ImpostaListinoMetel(const RecArchivio* archivio, ParametriImportazione& p,
                         TabellaCampiImport& t) {
  if (!ArchivioTipoArticoli(archivio)) return false;
  p.Metel = true;
  p.Formato = 1;
  p.Salta = true;
  p.RigheDaSaltare = 1;
  // Prices are multiplied by 0.01 and divided by the six characters at position 120: a price of
  // 15000 becomes 150, and with a divisor of 000100 it ends as 1.5.
  p.Moltiplica = true;
  p.Moltiplicatore = QStringLiteral("0.01");
  p.Filtro = false;
  p.Dividi = true;
  p.DivisorePosizione = QStringLiteral("120");
  p.DivisoreLunghezza = QStringLiteral("6");
  for (int r = 1; r < t.Righe(); ++r) {
    for (int c = 2; c < t.colonne; ++c) t.ImpostaCella(c, r, QString());
    t.ImpostaCella(ColImpLeggi, r, QStringLiteral("N"));
  }
  // Must follow the clearing loop, which also empties the column of field lengths that this call
  // writes back.
  RiscriviLunghezzeCampi(archivio, t, 1);
  for (int r = 1; r < t.Righe(); ++r)
    t.ImpostaCella(ColImpLunghezza, r, QString());  // fixed width: only the preset fields
  struct CampoMetel {
    int numero, inizio, lunghezza;
  };
  // Field number, first character counted from 1, and length: field 6 takes characters 109 to 119
  // and so stops just before the divisor at 120. A field that the archive does not have is skipped
  // below.
  static const CampoMetel campi[] = {{1, 1, 16},   {2, 20, 13},  {3, 33, 43}, {42, 76, 5},
                                     {28, 98, 11}, {6, 109, 11}, {4, 129, 3}};
  for (const CampoMetel& c : campi) {
    const int r = RigaCampoNumero(archivio, c.numero);
    if (r < 1 || r >= t.Righe()) continue;
    t.ImpostaCella(ColImpLeggi, r, QStringLiteral("S"));
    t.ImpostaCella(ColImpPosizione, r, QString::number(c.inizio));
    t.ImpostaCella(ColImpLunghezza, r, QString::number(c.lunghezza));
  }
  const int iva = RigaCampoNumero(archivio, 5);
  // The last test keeps this to tables that have the value column; the six-column table of an
  // update has none.
  if (iva >= 1 && iva < t.Righe() && t.colonne > ColImpValore) {
    t.ImpostaCella(ColImpInizializza, iva, QStringLiteral("S"));
    t.ImpostaCella(ColImpValore, iva, QStringLiteral("22"));
  }
  return true;
}

// --- Parameter file ----------------------------------------------------------------------

QString PercorsoParametriImport(const QString& nome) {
  // The extension is replaced by fpi whatever it was. A name without a folder goes into
  // CartellaArchivi; the test for "/" must come after the conversion of the path, which may bring
  // the separators to that form.
  QString n = CambiaEstensione(ConvertiPercorsoWindows(nome), QStringLiteral("fpi"));
  if (!n.contains(u'/')) return CompletaPercorso(CartellaArchivi(), n);
  return n;
}

// The order of these lines is the file format: LeggiRigheParametriImport reads them by position,
// so an option added or moved here must be added or moved there too.
QStringList RigheParametriImport(const ParametriImportazione& p, const TabellaCampiImport& t) {
  QStringList r;
  r << impVersioneParametri << QString::number(std::max(t.Righe() - 1, 0))
    << QString::number(t.colonne - 1);
  // Free texts go through TogliControlli because a line break inside one would push all the
  // following values out of place.
  r << TogliControlli(p.NomeFileDati) << RigaIntero(p.Importare) << RigaIntero(p.Ricerca)
    << RigaIntero(p.Formato) << RigaIntero(p.Delimitatore) << RigaIntero(p.RigheDaSaltare)
    << RigaIntero(p.CampiPerRecord) << RigaFlag(p.ConfermaOgni) << RigaFlag(p.Salta)
    << RigaFlag(p.Anteprima) << RigaFlag(p.NomiPrimaRiga) << RigaFlag(p.Metel)
    << RigaFlag(p.Moltiplica) << TogliControlli(p.Moltiplicatore) << RigaFlag(p.CaricaAuto)
    << RigaFlag(p.Successione) << RigaIntero(p.Qualificatore) << RigaFlag(p.Dividi)
    << TogliControlli(p.DivisorePosizione) << TogliControlli(p.DivisoreLunghezza)
    << RigaFlag(p.PulisciPrezzi) << RigaFlag(p.Filtro) << TogliControlli(p.Iniziano)
    << RigaFlag(p.Contengono) << RigaFlag(p.InizianoOk) << TogliControlli(p.Contiene[0])
    << TogliControlli(p.Contiene[1]) << TogliControlli(p.Contiene[2]) << RigaIntero(p.Note)
    << RigaIntero(p.CampoRicerca);
  for (int k = 0; k < impRigheVuoteParametri; ++k) r << QString();
  r << impFineParametri;
  // Cells are stored row by row from column 2. The number and the name are left out, since they
  // come from the archive.
  for (int riga = 1; riga < t.Righe(); ++riga)
    for (int c = 2; c < t.colonne; ++c) r << TogliControlli(t.Cella(c, riga));
  for (int k = 0; k < impRigheVuoteParametri; ++k) r << QString();
  r << impFineParametri;
  return r;
}

bool LeggiRigheParametriImport(const QStringList& righe, ParametriImportazione& p,
                               TabellaCampiImport& t) {
  bool errore = false;
  int k = 0;
  // Past the end of the list this gives an empty string, so a file that is cut short reads as
  // zeros and blanks without being reported as an error.
  auto riga = [&]() { return k < righe.size() ? righe.at(k++) : QString(); };
  // A bad number is noted and read as 0, and the reading goes on: each line is still consumed,
  // which keeps the later values in step.
  auto intero = [&]() {
    bool ok = true;
    const int v = impIntero(riga(), ok);
    if (!ok) errore = true;
    return ok ? v : 0;
  };
  auto indice = [&](int conteggio) { return LimitaIndice(intero(), conteggio); };
  auto flag = [&]() { return intero() > 0; };
  riga();  // version tag
  const int n = intero();
  const int c = intero();
  p.NomeFileDati = riga();
  p.Importare = indice(2);
  {
    const int v = intero();
    // Values 0 to 2 choose one of the preset keys; any other becomes 3, which makes
    // PreparaImportazione use CampoRicerca.
    p.Ricerca = v >= 0 && v <= 2 ? v : 3;
  }
  p.Formato = indice(2);
  p.Delimitatore = indice(12);
  p.RigheDaSaltare = std::max(intero(), 0);
  p.CampiPerRecord = std::max(intero(), 0);
  p.ConfermaOgni = flag();
  p.Salta = flag();
  p.Anteprima = flag();
  p.NomiPrimaRiga = flag();
  p.Metel = flag();
  p.Moltiplica = flag();
  p.Moltiplicatore = riga();
  p.CaricaAuto = flag();
  p.Successione = flag();
  p.Qualificatore = indice(3);
  p.Dividi = flag();
  p.DivisorePosizione = riga();
  p.DivisoreLunghezza = riga();
  p.PulisciPrezzi = flag();
  p.Filtro = flag();
  p.Iniziano = riga();
  p.Contengono = flag();
  p.InizianoOk = flag();
  for (QString& s : p.Contiene) s = riga();
  p.Note = indice(4);
  {
    bool ok = true;
    const QString s = riga();
    const int v = impIntero(s, ok);
    if (!ok) errore = true;
    // An index counted from 0: a bad or negative value gives -1, which later becomes row 0,
    // meaning no key. The blank case below is separate and chooses the first field.
    p.CampoRicerca = ok && v >= 0 ? v : -1;
    if (s.trimmed().isEmpty()) p.CampoRicerca = 0;
  }
  while (k < righe.size() && righe.at(k) != impFineParametri) ++k;
  // Steps past the marker itself. If there is none, k is beyond the end and every cell reads as
  // empty.
  ++k;
  // Emptied first, so that fields the file does not cover keep no setting from the parameters
  // loaded before.
  for (int r = 1; r < t.Righe(); ++r)
    for (int col = 2; col < t.colonne; ++col) t.ImpostaCella(col, r, QString());
  for (int r = 1; r <= n; ++r)
    for (int col = 2; col <= c; ++col) {
      const QString v = riga();
      // A stored cell is consumed even when the table has no place for it. With c at 7 and a table
      // of 6 columns, columns 6 and 7 are read and dropped, so the next row still starts at the
      // right line.
      if (r < t.Righe() && col < t.colonne) t.ImpostaCella(col, r, v);
    }
  return !errore;
}

// Returns false when there is nothing to load: silently for an empty name, with a message for a
// missing or unreadable file. Wrong numbers bring a message but still give true, as the other
// values have been loaded into p and t.
bool LoadParImp(ParametriImportazione& p, TabellaCampiImport& t) {
  if (TestoVuoto(p.NomeFileParametri)) return false;
  const QString percorso = PercorsoParametriImport(p.NomeFileParametri);
  QStringList righe;
  if (!platform::EsisteFile(percorso) || !platform::LeggiRigheTesto(percorso, righe)) {
    MostraConSuffisso(QStringLiteral("Attenzione! Parametri d'importazione non trovati ("),
                      p.NomeFileParametri + u')');
    return false;
  }
  platform::Porta().CursoreAttesa(true);
  const bool ok = LeggiRigheParametriImport(righe, p, t);
  platform::Porta().CursoreAttesa(false);
  if (!ok) MostraErrore(QStringLiteral("Dati numerici errati"));
  return true;
}

// An empty name returns false without a message; a failed write reports the name and the reason,
// if one was given.
bool SaveParImp(const ParametriImportazione& p, const TabellaCampiImport& t) {
  if (TestoVuoto(p.NomeFileParametri)) return false;
  const QString percorso = PercorsoParametriImport(p.NomeFileParametri);
  QString errore;
  if (!platform::SalvaRigheTesto(percorso, RigheParametriImport(p, t), &errore)) {
    MostraErrore(QStringLiteral("Nel salvataggio dei parametri d'importazione (") +
                 p.NomeFileParametri + u')' + (errore.isEmpty() ? QString() : u' ' + errore));
    return false;
  }
  return true;
}

// --- The data file -----------------------------------------------------------------------

bool LeggiFileTestoImport(const QString& percorso, QStringList& righe, QString& errore) {
  // The tests run from the surest sign to the weakest: a UTF-16 mark, a zero byte that rules out
  // text, a UTF-8 mark, a trial decoding as UTF-8, and last Windows-1252. UTF-16 must come before
  // the zero byte test, since its plain letters contain zero bytes.
  righe.clear();
  QByteArray dati;
  if (TestoVuoto(percorso) || !platform::EsisteFile(percorso) ||
      !platform::LeggiFileIntero(percorso, dati)) {
    errore = QStringLiteral("Nell'apertura del file ") + percorso;
    return false;
  }
  // "Unicode text" as spreadsheets save it: UTF-16 with its byte-order mark.
  const bool utf16le = dati.startsWith("\xFF\xFE");
  if (utf16le || dati.startsWith("\xFE\xFF")) {
    QStringDecoder d(utf16le ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
    QString testo = d.decode(dati.mid(2));
    // When the marked text does not decode cleanly the function does not give up here, but goes on
    // with the tests below on the same bytes.
    if (!d.hasError() && !testo.contains(QChar(0))) {
      righe = RigheDiTesto(testo);
      return true;
    }
  }
  // A text file holds no zero byte; a binary file (a spreadsheet, a picture, an archive)
  // always does within its first few kilobytes.
  if (dati.left(65536).contains('\0')) {
    errore = QStringLiteral("Il file ") + percorso +
             QStringLiteral(" non è un file di testo: nessun dato importato");
    return false;
  }
  QString testo;
  bool utf8 = dati.startsWith("\xEF\xBB\xBF");
  if (utf8) dati.remove(0, 3);
  // Plain ASCII reads the same in both encodings, so the trial is needed only when some byte is
  // 0x80 or above.
  if (!utf8) {
    bool altoAscii = false;
    for (char c : std::as_const(dati))
      if (static_cast<unsigned char>(c) >= 0x80) {
        altoAscii = true;
        break;
      }
    if (altoAscii) {
      // Stateless makes a sequence cut off at the end of the data count as an error too. A lone
      // 0xE8 before a plain letter, for instance, is not valid UTF-8, and the file is then read as
      // Windows-1252.
      QStringDecoder prova(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
      const QString t = prova.decode(dati);
      if (!prova.hasError()) {
        utf8 = true;
        testo = t;
      }
    }
  }
  // Covers the file with a UTF-8 mark, for which no trial decoding was made; bytes that are not
  // valid become replacement characters instead of stopping the import.
  if (utf8 && testo.isEmpty()) testo = QString::fromUtf8(dati);
  if (!utf8) testo = platform::DaWindows1252(dati);
  righe = RigheDiTesto(testo);
  return true;
}

// Qualifiers exist only in the delimited format; a null character means none and switches off the
// handling of quotes in the functions below.
QChar CarattereQualificatore(const ParametriImportazione& p) {
  if (p.Formato != 0) return QChar();
  if (p.Qualificatore == 1) return u'"';
  if (p.Qualificatore == 2) return u'\'';
  return QChar();
}

QString SeparatoreImport(const ParametriImportazione& p) {
  // LettoreRecordImport joins the lines of such a record with tabs, so the fields are afterwards
  // split at tabs.
  if (p.Delimitatore == DelimitatoreInvio) return QStringLiteral("\t");
  QString s;
  // Codes outside 1 to 10 leave the separator empty, and the whole record then counts as field 1.
  if (p.Delimitatore >= 1 && p.Delimitatore <= 10) CarattereSeparatore(p.Delimitatore, s);
  return s;
}

// Walks from field to field, since a qualifier counts only at the start of one. With ; as
// separator, 1;"ab gives true because the quote does not close, while 1;a"b gives false.
bool QualificatoreAperto(const QString& record, const QString& separatore, QChar q) {
  if (q.isNull()) return false;
  qsizetype pos = 0;
  while (pos <= record.size()) {
    const qsizetype apre = impApreQualificato(record, pos, q);
    if (apre >= 0) {
      const qsizetype fine = impFineQualificato(record, apre, q, nullptr);
      if (fine < 0) return true;
      pos = fine;
    }
    if (separatore.isEmpty()) return false;
    const qsizetype s = record.indexOf(separatore, pos);
    if (s < 0) return false;
    pos = s + separatore.size();
  }
  return false;
}

// Steps over n-1 fields, passing quoted ones whole so that a separator inside them does not count.
// For a;"b;c";d and n 3, pos goes from 0 to 2, the quoted field ends at 7, and pos 8 gives d. A
// field the record does not have comes back empty.
QString EstraiCampoDelimitato(const QString& riga, int n, const QString& separatore, QChar q) {
  if (n < 1) return QString();
  qsizetype pos = 0;
  for (int i = 1; i < n; ++i) {
    const qsizetype apre = impApreQualificato(riga, pos, q);
    if (apre >= 0) {
      const qsizetype fine = impFineQualificato(riga, apre, q, nullptr);
      if (fine < 0) return QString();
      pos = fine;
    }
    if (separatore.isEmpty()) return QString();
    const qsizetype s = riga.indexOf(separatore, pos);
    if (s < 0) return QString();
    pos = s + separatore.size();
  }
  QString valore;
  const qsizetype apre = impApreQualificato(riga, pos, q);
  if (apre >= 0) {
    impFineQualificato(riga, apre, q, &valore);
  } else {
    const qsizetype s = separatore.isEmpty() ? -1 : riga.indexOf(separatore, pos);
    valore = s < 0 ? riga.mid(pos) : riga.mid(pos, s - pos);
    // In a field not opened by a qualifier, one left at either edge is dropped: ab" gives ab.
    if (!q.isNull()) {
      if (valore.startsWith(q)) valore.remove(0, 1);
      if (valore.endsWith(q)) valore.chop(1);
    }
  }
  return PulisciTesto(valore.left(MaxCaratteriImport));
}

LettoreRecordImport::LettoreRecordImport(const QStringList& righe, const ParametriImportazione& p,
                                         int inizio)
    : righe_(righe), p_(p), indice_(std::max(inizio, 0)) {}

// Counts lines of the file and not records, blank ones included. A negative number moves nothing,
// and the position stops at the end of the file.
void LettoreRecordImport::Salta(int n) {
  indice_ = std::min<int>(int(righe_.size()), indice_ + std::max(n, 0));
}

bool LettoreRecordImport::Prossimo(QString& record) {
  record.clear();
  if (p_.Formato == 0 && p_.Delimitatore == DelimitatoreInvio) {
    if (Fine()) return false;
    // Here n lines make one record: with 3, the lines a, b and c become the three fields joined by
    // tabs. Blank lines count as empty fields, because skipping them would shift the fields that
    // follow, and the last record may have fewer.
    const int n = std::max(p_.CampiPerRecord, 1);
    for (int k = 0; k < n && !Fine(); ++k) record += righe_.at(indice_++).trimmed() + u'\t';
    return true;
  }
  while (!Fine()) {
    const QString& r = righe_.at(indice_++);
    // Blank lines between records are passed over in the other formats.
    if (TestoNonVuoto(r)) {
      record = r;
      break;
    }
  }
  if (record.isEmpty()) return false;
  // A quoted field that holds line breaks goes on over the next lines.
  const QChar q = CarattereQualificatore(p_);
  if (p_.Formato == 0 && !q.isNull()) {
    const QString sep = SeparatoreImport(p_);
    while (!Fine() && QualificatoreAperto(record, sep, q)) record += u'\n' + righe_.at(indice_++);
  }
  return true;
}

// --- The run -----------------------------------------------------------------------------

MotoreImportazione::MotoreImportazione(RecArchivio* archivio, const ParametriImportazione& p,
                                       const TabellaCampiImport& tabella)
    : archivio_(archivio), p_(p), tabella_(tabella), articoli_(ArchivioTipoArticoli(archivio)) {}

// Turns the options and the table into the numbers, rows and flags that the run uses, and clears
// what an earlier run left. It returns false after showing a message for a wrong number, but still
// fills in everything else.
bool MotoreImportazione::PreparaImportazione() {
  separatore_ = SeparatoreImport(p_);
  qualificatore_ = CarattereQualificatore(p_);
  moltiplicatore_ = 0.0;
  divisorePos_ = divisoreLung_ = 0;
  bool valido = true;
  // A multiplier or divisor that cannot be read would turn every price into 0 (blank): the
  // run stops before anything is written.
  if (p_.Moltiplica) {
    bool errore = false;
    moltiplicatore_ = ConvertiRealeFlag(p_.Moltiplicatore, impCodiceNumeri, errore);
    // Zero is refused as well as unreadable text, since it would wipe out each price it
    // multiplies.
    if (errore || TestoVuoto(p_.Moltiplicatore) || moltiplicatore_ == 0.0 ||
        !std::isfinite(moltiplicatore_)) {
      MostraErrore(QStringLiteral("Valore numerico errato (") + p_.Moltiplicatore +
                   QStringLiteral(")"));
      moltiplicatore_ = 0.0;
      valido = false;
    }
  }
  if (p_.Dividi) {
    bool ok1 = true;
    bool ok2 = true;
    // A blank divisor position or length is not an error: it gives 0, and EstraiValoreCampo
    // divides only when both are above 0.
    divisorePos_ = impIntero(p_.DivisorePosizione, ok1);
    divisoreLung_ = impIntero(p_.DivisoreLunghezza, ok2);
    for (const auto& [ok, testo] :
         {std::pair{ok1, p_.DivisorePosizione}, std::pair{ok2, p_.DivisoreLunghezza}})
      if (!ok) {
        MostraErrore(QStringLiteral("Valore numerico errato (") + testo + QStringLiteral(")"));
        valido = false;
      }
    if (!ok1) divisorePos_ = 0;
    if (!ok2) divisoreLung_ = 0;
  }
  const int arita = archivio_ ? std::min(archivio_->Arita, MaxCampiArchivio) : 0;
  auto entro = [arita](int r) { return r >= 1 && r <= arita ? r : 0; };
  static const int chiaviArticoli[] = {1, 3, 2};
  static const int chiaviAltri[] = {8, 1, 9};
  // The preset choices are field numbers that depend on the kind of archive: Ricerca 1 means field
  // 3 for articles and field 1 for the others. CampoRicerca counts from 0, hence the +1, and row 0
  // means that there is no key.
  if (p_.Ricerca >= 0 && p_.Ricerca <= 2)
    rigaChiave_ = RigaCampoNumero(archivio_,
                                  articoli_ ? chiaviArticoli[p_.Ricerca] : chiaviAltri[p_.Ricerca]);
  else
    rigaChiave_ = entro(p_.CampoRicerca + 1);
  rigaDescrizione_ = RigaCampoNumero(archivio_, articoli_ ? 3 : 1);
  // Falls back on the first row when the usual field is not active, so that the log and the
  // questions still have a text to show.
  if (rigaDescrizione_ < 1) rigaDescrizione_ = entro(1);

  leggi_.fill(false);
  inizializza_.fill(false);
  prezzo_.fill(false);
  ultimaLettura_ = ultimaLetturaIniz_ = 1;
  for (int r = 1; r < tabella_.Righe() && r <= MaxCampiArchivio; ++r) {
    // A field is read only when its flag, its position and its length are all filled in; a
    // position alone is not enough.
    leggi_[r] = SNInFlag(tabella_.Cella(ColImpLeggi, r)) &&
                TestoNonVuoto(tabella_.Cella(ColImpPosizione, r)) &&
                TestoNonVuoto(tabella_.Cella(ColImpLunghezza, r));
    inizializza_[r] = p_.Modo == 1 && SNInFlag(tabella_.Cella(ColImpInizializza, r)) &&
                      TestoNonVuoto(tabella_.Cella(ColImpValore, r));
    // The last rows in use limit the loops that run for each record.
    if (leggi_[r]) ultimaLettura_ = r;
    if (leggi_[r] || inizializza_[r]) ultimaLetturaIniz_ = r;
  }
  // Rows count as prices only while some treatment of prices is on; otherwise their values follow
  // the ordinary rules of the field.
  if (p_.PulisciPrezzi || p_.Moltiplica || p_.Dividi)
    for (int numero : impCampiPrezzo) {
      const int r = NumCampoAttivo(archivio_, numero);
      if (r >= 1 && r <= MaxCampiArchivio) prezzo_[std::size_t(r)] = true;
    }
  righeLette_ = elaborati_ = 0;
  erroreNumerico_ = continuaSenzaChiedere_ = stop_ = erroreData_ = false;
  contestoErrore_.clear();
  PreparaTestoRecord(testo_, true);
  indiceChiavi_.clear();
  chiaviAggiunte_.clear();
  // Only marks the key index as missing; it is built at the first search, from the elements and
  // selection found at that moment.
  indicePronto_ = false;
  return valido;
}

// All active conditions must hold together: the prefix, and each word of Contiene that is not
// blank. Both sides go through MaiuscoloAscii, so the case of plain letters makes no difference.
bool MotoreImportazione::RigaAccettata(const QString& record) const {
  if (!p_.Filtro) return true;
  const QString r = MaiuscoloAscii(record);
  if (p_.InizianoOk && !r.startsWith(MaiuscoloAscii(p_.Iniziano))) return false;
  if (p_.Contengono)
    for (const QString& parola : p_.Contiene)
      if (TestoNonVuoto(parola) && !r.contains(MaiuscoloAscii(parola))) return false;
  return true;
}

// Settles a pending error. A yes clears it and lets all later ones of the run pass without a
// question; a no leaves erroreNumerico_ set, which ends the loops over the records.
void MotoreImportazione::ChiediSeErrore(int riga, int numeroRiga) {
  if (!erroreNumerico_) return;
  if (continuaSenzaChiedere_) {
    erroreNumerico_ = false;
    return;
  }
  QString contesto;
  if (numeroRiga > 0)
    contesto = QStringLiteral(" riga ") + QString::number(numeroRiga) + QStringLiteral(", ");
  contesto += contestoErrore_;
  const QString domanda = erroreData_ ? QStringLiteral("Data errata (campo ")
                                      : QStringLiteral("Errore nei dati numerici (campo ");
  if (ConfermaTradotto(domanda + QString::number(riga) + QStringLiteral(", ") + contesto +
                       QStringLiteral("), continuo"))) {
    continuaSenzaChiedere_ = true;
    erroreNumerico_ = false;
  }
}

// Gets the value of one table row from record_. With grezzo it returns the text without number,
// price or date handling, for keys and descriptions. While an error is pending an ordinary call
// returns blank, and a numeroRiga of 0 leaves the line number out of the question.
QString MotoreImportazione::EstraiValoreCampo(int riga, int numeroRiga, bool grezzo) {
  QString v;
  if (!erroreNumerico_ && riga >= 1 && riga < tabella_.Righe() && archivio_ != nullptr &&
      riga <= std::min(archivio_->Arita, MaxCampiArchivio)) {
    const INF_CAMPI& campo = archivio_->DatiCampi[std::size_t(riga)];
    bool ok = true;
    const QString testoL = tabella_.Cella(ColImpLunghezza, riga);
    const int lungh = impIntero(testoL, ok);
    contestoErrore_.clear();
    erroreData_ = false;
    if (!ok) {
      erroreNumerico_ = true;
      contestoErrore_ = QStringLiteral("Lung=") + testoL + QStringLiteral("   ");
    } else if (lungh > 0) {
      contestoErrore_ = QStringLiteral("Lung=") + QString::number(lungh) + QStringLiteral("   ");
      const bool prezzo = !grezzo && prezzo_[std::size_t(riga)];
      const bool numerico = !grezzo && (prezzo || campo.NUMOK == 1);
      const QString cella = tabella_.Cella(ColImpPosizione, riga);
      // A position may name several fields to join. If field 3 is Via and field 5 is Roma, "3 + 5"
      // gives Via Roma and "3+5" gives ViaRoma.
      const bool conSpazio = cella.contains(QStringLiteral(" + "));
      QStringList parti = cella.split(u'+');
      // Joining applies to plain text from a delimited file; fixed width, raw reads and numbers
      // use the first position alone, as digits from two fields would run together.
      if (p_.Formato != 0 || grezzo || numerico) parti = parti.mid(0, 1);
      bool primo = true;
      for (const QString& parte : parti) {
        bool okp = true;
        const int pos = impIntero(parte, okp);
        if (!okp) {
          erroreNumerico_ = true;
          contestoErrore_ += QStringLiteral("da Pos=") + parte.trimmed() + QStringLiteral("   ");
          break;
        }
        if (pos < 1) continue;
        if (p_.Formato != 0) {
          // Positions count from 1 and mid from 0.
          v = record_.mid(pos - 1, lungh);
        } else {
          if (!primo && conSpazio) v += u' ';
          // The length limits each part and not the joined text, which can therefore be longer
          // than lungh.
          v += EstraiCampoDelimitato(record_, pos, separatore_, qualificatore_).left(lungh);
        }
        primo = false;
        contestoErrore_ += QStringLiteral("da Pos=") + QString::number(pos) + QStringLiteral("   ");
      }
      if (!erroreNumerico_) {
        if (numerico && p_.PulisciPrezzi) {
          QString pulito;
          // Keeps digits, signs and separators only: "EUR 1.234,50" becomes "1.234,50" before it
          // is converted.
          for (QChar c : v)
            if (c.isDigit() || c == u'+' || c == u',' || c == u'-' || c == u'.') pulito += c;
          v = pulito;
        }
        auto numero = [&](const QString& t, double& x) {
          bool errore = false;
          x = ConvertiRealeFlag(t, impCodiceNumeri, errore);
          if (errore || !std::isfinite(x)) {
            erroreNumerico_ = true;
            contestoErrore_ += QStringLiteral("D=\"") + t.trimmed() + QStringLiteral("\"   ");
            return false;
          }
          return true;
        };
        bool trattato = false;
        if (prezzo && (p_.Moltiplica || p_.Dividi)) {
          double x = 0.0;
          if (numero(v, x)) {
            if (p_.Moltiplica) x *= moltiplicatore_;
            // The divisor is cut from the whole record by character position, in a delimited file
            // too. One below 1 leaves the price undivided: 15000 by 0.01 gives 150, then a divisor
            // of 100 gives 1.5 and one of 0 leaves 150.
            if (p_.Dividi && divisorePos_ > 0 && divisoreLung_ > 0) {
              double d = 0.0;
              if (numero(record_.mid(divisorePos_ - 1, divisoreLung_), d) && d >= 1.0)
                x = DividiReale(x, d);
            }
            if (!erroreNumerico_) v = FormattaNumero(campo.ARRNM, true, x);
          }
          // Set even when the conversion failed, so that the next block does not convert the same
          // text again and repeat it in the error message.
          trattato = true;
        }
        // A blank number stays blank here instead of becoming a formatted zero.
        if (!trattato && numerico && campo.NUMOK == 1 && TestoNonVuoto(v)) {
          double x = 0.0;
          if (numero(v, x)) v = FormattaNumero(campo.ARRNM, true, x);
        }
        // A date is only checked; its text goes on as it was read.
        if (!erroreNumerico_ && !grezzo && campo.NUMOK == 2 && TestoNonVuoto(v)) {
          if (!impDataValida(v)) {
            erroreNumerico_ = erroreData_ = true;
            contestoErrore_ += QStringLiteral("D=\"") + v.trimmed() + QStringLiteral("\"   ");
          }
        }
      }
      if (!qualificatore_.isNull()) {
        if (v.startsWith(qualificatore_)) v.remove(0, 1);
        if (v.endsWith(qualificatore_)) v.chop(1);
      }
      v = v.trimmed();
      // A quoted field that ran over several lines goes into one field on one line.
      v.replace(u'\n', u' ');
    }
  }
  // A raw read raises no error of its own, but this also clears one that was pending. Raw reads of
  // a record must therefore come before its ordinary ones, as they do in the methods below.
  if (grezzo) erroreNumerico_ = false;
  // A value that could not be read is never written as it stands, even when the person
  // goes on: the field stays blank.
  if (erroreNumerico_) v.clear();
  ChiediSeErrore(riga, numeroRiga);
  return v;
}

// Used on both sides of each comparison, so " ab1 " in the file finds AB1 in the archive.
QString MotoreImportazione::ChiaveNormalizzata(const QString& chiave) const {
  return MaiuscoloAscii(chiave.trimmed());
}

void MotoreImportazione::PreparaIndiceChiavi() {
  // Set before the early return, so that an archive without a key row keeps an empty index instead
  // of trying again for each record.
  indicePronto_ = true;
  indiceChiavi_.clear();
  if (archivio_ == nullptr || rigaChiave_ < 1) return;
  for (ELEM* e = archivio_->PE; e != nullptr; e = e->Psucc) {
    // In an update only the selected elements can be found. Elements with the same key are kept in
    // the order of the archive's list, and blank keys are left out.
    if (p_.Modo == 0 && !e->ValidoSel) continue;
    const QString k = ChiaveNormalizzata(LeggiCampoElemento(archivio_, e, rigaChiave_));
    if (!k.isEmpty()) indiceChiavi_[k].push_back(e);
  }
}

ELEM* MotoreImportazione::CercaElementoPerChiave(const QString& chiave) {
  const QString k = ChiaveNormalizzata(chiave);
  if (k.isEmpty()) return nullptr;
  if (!indicePronto_) PreparaIndiceChiavi();
  auto it = indiceChiavi_.find(k);
  if (it == indiceChiavi_.end()) return nullptr;
  for (ELEM* e : it.value()) {
    if (p_.Modo == 0 && !e->ValidoSel) continue;
    // Marks the element as used. In an update, a second record with the same key gets the next
    // element that has it, or none. When appending the mark is not tested, so the same element is
    // found again for each repeat.
    e->ValidoSel = false;
    return e;
  }
  return nullptr;
}

// Builds a new element in testo_ and saves it, returning its internal code or 0 when nothing was
// written. testo_ is reused from record to record, so each way out prepares it again; otherwise
// values would carry over into the next element.
std::int32_t MotoreImportazione::AggiungiElementoImportato() {
  ++elaborati_;
  if (!grande_ && risultati_ != nullptr)
    risultati_->append(NumeroDueCifre(righeLette_) + QStringLiteral(" - ") +
                       NumeroDueCifre(elaborati_) + QStringLiteral(": ") +
                       EstraiValoreCampo(rigaDescrizione_, 0, true));
  bool qualcosa = false;
  for (int r = 1; r <= ultimaLetturaIniz_; ++r) {
    QString v;
    // A field that is read wins over its initial value, even when what was read turns out blank.
    if (leggi_[std::size_t(r)])
      v = EstraiValoreCampo(r, righeLette_, false);
    else if (inizializza_[std::size_t(r)])
      v = tabella_.Cella(ColImpValore, r);
    else
      continue;
    // Blank values are not written, so the field keeps what PreparaTestoRecord put there. A record
    // with no value at all is not saved.
    if (TestoNonVuoto(v)) {
      ScriviCampo(archivio_, testo_, v, r);
      qualcosa = true;
    }
  }
  if (erroreNumerico_ || stop_ || !qualcosa) {
    PreparaTestoRecord(testo_, true);
    return 0;
  }
  std::int32_t codice = NuovoCodiceInterno(archivio_);
  const int numero = SalvaNuovaAnagrafica(archivio_, testo_.s, codice);
  if (numero == RecordNonScritto) {
    // A record that could not be written ends the run: the next ones would fail the same way.
    MostraErrore(QStringLiteral("Importazione interrotta: ") + NomeElementoArchivio(archivio_) +
                 QStringLiteral(" della riga ") + QString::number(righeLette_) +
                 QStringLiteral(" non salvato"));
    stop_ = true;
    PreparaTestoRecord(testo_, true);
    return 0;
  }
  // Taken from testo_ before it is prepared again below, and so in the form in which the field was
  // stored.
  const QString chiave =
      rigaChiave_ >= 1 ? ChiaveNormalizzata(LeggiCampo(archivio_, testo_, rigaChiave_)) : QString();
  // In a very large run the new elements are not kept in memory; ImportaAggiorna reads the archive
  // again at the end. Otherwise the element is handed to the archive's list and is not deleted
  // here.
  if (!moltoGrande_) {
    auto* nuovo = new ELEM;
    ImpostaTestoElemento(nuovo, testo_.s);
    nuovo->CodiceInt = codice;
    nuovo->NUM_REC = numero;
    nuovo->Valori().NumCodAuto = -1.0;
    nuovo->ValidoGrd = true;
    nuovo->ValidoSel = true;
    nuovo->Valori().NREC_FILE1 = 99999999;
    nuovo->Valori().NREC_FILE2 = 99999999;
    AccodaElemento(archivio_, nuovo);
    archivio_->MAX_NUMCOD_EL = std::max(archivio_->MAX_NUMCOD_EL, codice);
  }
  // The keys appended in this run, so that a key repeated in the file is appended once
  // even when the new elements do not join the list until the archive is read again.
  if (!chiave.isEmpty()) chiaviAggiunte_.insert(chiave);
  PreparaTestoRecord(testo_, true);
  return codice;
}

// Starts from the stored text, so fields that are not read keep their value. Unlike in an append,
// a blank value is passed to ScriviCampo too. Returns the element's code, or 0 when it was not
// saved.
std::int32_t MotoreImportazione::AggiornaElementoImportato(ELEM* elemento) {
  ++elaborati_;
  if (!grande_ && risultati_ != nullptr)
    risultati_->append(NumeroDueCifre(righeLette_) + QStringLiteral(" - ") +
                       NumeroDueCifre(elaborati_) + QStringLiteral(": ") +
                       EstraiValoreCampo(rigaDescrizione_, 0, true));
  REC_254 testo;
  LeggiTestoElemento(archivio_, elemento, testo);
  for (int r = 1; r <= ultimaLettura_; ++r)
    if (leggi_[std::size_t(r)])
      ScriviCampo(archivio_, testo, EstraiValoreCampo(r, righeLette_, false), r);
  // If the person refused to go on after a bad value, the changes made in the local copy are
  // dropped and the stored element stays as it was.
  if (!erroreNumerico_ && !stop_) {
    if (!AggiornaElementoArchivio(archivio_, elemento, testo.s)) {
      MostraErrore(QStringLiteral("Aggiornamento interrotto: ") + NomeElementoArchivio(archivio_) +
                   QStringLiteral(" della riga ") + QString::number(righeLette_) +
                   QStringLiteral(" non salvato"));
      // Ends the run, as a failed append does.
      stop_ = true;
      return 0;
    }
    return elemento->CodiceInt;
  }
  return 0;
}

bool MotoreImportazione::ConfermaElemento() {
  if (!p_.ConfermaOgni) return true;
  const int r = PoniDomanda(
      QStringLiteral("Importa Dati"),
      EstraiValoreCampo(rigaDescrizione_, 0, true) + QStringLiteral(", confermi"), false, true);
  if (r == 1) return true;
  // Answer 0 ends the whole run; an answer other than 0 and 1 skips this record only.
  if (r == 0) stop_ = true;
  return false;
}

void MotoreImportazione::ScriviNote(std::int32_t codice, const QString& record) {
  // The notes are the last field of the record, so its number is CampiPerRecord, and without that
  // count there is nothing to look for. A code of 0 means that no element was written to attach
  // them to.
  if (codice == 0 || !p_.NoteAttive() || p_.CampiPerRecord <= 0) return;
  const QString testo =
      EstraiCampoDelimitato(record, p_.CampiPerRecord, separatore_, qualificatore_);
  // Blank notes are skipped except with Note at 3, where the empty text is still passed on.
  if (TestoVuoto(testo) && p_.Note != 3) return;
  QString riassunto;
  MostraNoteAnagrafica(EstraiValoreCampo(rigaDescrizione_, 0, true), QString(), testo, false,
                       p_.Note, codice, archivio_, riassunto);
}

// Reads each field just to bring out its errors and drops the values. It also returns true when
// the person chose to go on, since the error has then been cleared.
bool MotoreImportazione::ControllaValoriRecord(int numeroRiga) {
  for (int r = 1; r <= ultimaLettura_; ++r) {
    if (!leggi_[std::size_t(r)]) continue;
    EstraiValoreCampo(r, numeroRiga, false);
    if (erroreNumerico_) return false;
  }
  return true;
}

// Goes through the file twice, first to check and then to write, so that a bad value near the end
// is found before anything is saved. righeAnteprima sets the size class, which governs the log,
// the progress window and whether new elements stay in memory.
void MotoreImportazione::ImportaAggiorna(int righeAnteprima, QStringList& risultati) {
  risultati_ = &risultati;
  if (TestoVuoto(p_.NomeFileDati) || archivio_ == nullptr) return;
  if (ModoRete)
    Avvisa(QStringLiteral("Controllare che nessun altro utente stia utilizzando il programma"));
  QStringList righe;
  QString errore;
  if (!LeggiFileTestoImport(p_.NomeFileDati, righe, errore)) {
    MostraErrore(errore);
    return;
  }
  grande_ = FileGrande(righeAnteprima);
  moltoGrande_ = FileMoltoGrande(righeAnteprima);
  // Both ends of the range count: 10 to 19 gives 10 records. Without a range this is just the
  // total for the progress display.
  const int limite = p_.Intervallo ? p_.RigaA - p_.RigaDa + 1 : righeAnteprima;
  risultati.clear();
  risultati.append(QStringLiteral("Inizio - ") + Didascalia);

  auto primoRecord = [&]() {
    LettoreRecordImport l(righe, p_);
    if (p_.Salta) l.Salta(p_.RigheDaSaltare);
    if (p_.Intervallo) l.Salta(p_.RigaDa - 1);
    return l;
  };
  // Every value is checked before anything is written: a bad number or date stops the run
  // with nothing imported, unless the person chooses to go on.
  {
    LettoreRecordImport l = primoRecord();
    QString record;
    int lette = 0;
    while (!erroreNumerico_ && l.Prossimo(record)) {
      // The filter and the limit must be the same as in the writing pass below, or the records
      // checked would not be those written.
      if (TestoVuoto(record) || !RigaAccettata(record)) continue;
      ++lette;
      record_ = record;
      ControllaValoriRecord(l.RigaCorrente());
      if (p_.Intervallo && lette >= limite) break;
    }
    // Still set only when the person refused to go on. After a yes, continuaSenzaChiedere_ stays
    // on and the writing pass does not ask again.
    if (erroreNumerico_) {
      risultati.append(QStringLiteral("Nessun dato scritto"));
      risultati.append(QStringLiteral("Fine - ") + Didascalia);
      return;
    }
  }

  QElapsedTimer cronometro;
  cronometro.start();
  if (grande_) ApriMessaggio(QStringLiteral("Importo i dati"), true);
  LettoreRecordImport l = primoRecord();
  QString record;
  while (!erroreNumerico_ && !stop_ && l.Prossimo(record)) {
    if (TestoVuoto(record) || !RigaAccettata(record)) continue;
    record_ = record;
    ELEM* elemento = nullptr;
    bool trovato = false;
    // When appending with Importare 1 the key is not looked up, because every accepted record is
    // offered as a new element.
    if (p_.Modo == 0 || p_.Importare == 0) {
      const QString chiave = EstraiValoreCampo(rigaChiave_, 0, true);
      elemento = CercaElementoPerChiave(chiave);
      // The index does not learn of elements added during the run, so their keys are looked up
      // separately. A blank key is in neither place, and such records count as new.
      trovato = elemento != nullptr ||
                (p_.Modo == 1 && chiaviAggiunte_.contains(ChiaveNormalizzata(chiave)));
    }
    // Counts accepted records, including those then left out as already present or not confirmed.
    ++righeLette_;
    if (p_.Monitora || p_.ConfermaOgni) {
      if (Monitor) Monitor(record, righeLette_);
    }
    std::int32_t codice = 0;
    if (p_.Modo == 1) {
      if ((!trovato || p_.Importare == 1) && ConfermaElemento())
        codice = AggiungiElementoImportato();
    } else if (elemento != nullptr && ConfermaElemento()) {
      codice = AggiornaElementoImportato(elemento);
    }
    if (codice != 0) ScriviNote(codice, record);
    // The range limits records accepted by the filter, not elements written.
    if (p_.Intervallo && righeLette_ >= limite) stop_ = true;
    if (grande_ && righeLette_ % 100 == 0)
      AggiornaMessaggio(QStringLiteral("Importo i dati ") +
                            QString::number(cronometro.elapsed() / 1000) + QStringLiteral(" s"),
                        righeLette_, std::max(limite, 1));
  }
  risultati.append(QStringLiteral("Fine - ") + Didascalia);
  if (grande_) ChiudiMessaggio();
  // The elements added by a very large run exist only on disk, so the list is freed and loaded
  // again; pointers to the old elements are no longer valid after this.
  if (moltoGrande_ && elaborati_ > 0) {
    LiberaElementi(archivio_);
    CaricaArchivio(archivio_, archivio_->NOME_ARCH7, false, true);
  }
  MostraTesto(QStringLiteral("Operazione Terminata"));
}

// Gives the values as an import would write them, without writing. Each row holds its number and
// then one text for each field; a massimo of 0 or less sets no limit. If a bad value is refused,
// its row is still returned, blank from that field on.
std::vector<QStringList> MotoreImportazione::ValoriAnteprima(const QStringList& righe,
                                                             int massimo) {
  std::vector<QStringList> valori;
  LettoreRecordImport l(righe, p_);
  if (p_.Salta) l.Salta(p_.RigheDaSaltare);
  QString record;
  const int campi = archivio_ ? std::min(archivio_->Arita, MaxCampiArchivio) : 0;
  while (!erroreNumerico_ && l.Prossimo(record)) {
    if (TestoVuoto(record) || !RigaAccettata(record)) continue;
    record_ = record;
    QStringList riga;
    riga << QString::number(valori.size() + 1);
    for (int r = 1; r <= campi; ++r) {
      // The same order of choice as in AggiungiElementoImportato. Unused fields add an empty text,
      // so that the columns stay in line with the fields.
      if (Letto(r))
        riga << EstraiValoreCampo(r, l.RigaCorrente(), false);
      else if (Inizializza(r))
        riga << tabella_.Cella(ColImpValore, r);
      else
        riga << QString();
    }
    valori.push_back(riga);
    if (massimo > 0 && int(valori.size()) >= massimo) break;
  }
  return valori;
}

}  // namespace qo
