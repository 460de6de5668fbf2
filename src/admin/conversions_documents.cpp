/*
 * Turns document stores of two older layouts into the current one: pure converters take the bytes
 * of one old record and return a current key, header or row, and a shared run applies them file by
 * file. Each run fills a CvLayoutDoc with the names, record sizes and converters of its layout,
 * then goes through years, series and types. Within a store the key files come first and decide
 * whether the rest is converted. Headers and rows go through the store's own writers together with
 * a strings file, while the remaining files are copied unchanged. The CorsaConversione passed down
 * everywhere carries the cancellation, the failures and the longest header text.
 */
#include "admin/conversions.h"
#include "admin/conversions_bytes.h"

#include "documents/store/document.h"
#include "documents/store/document_records.h"
#include "documents/store/store_files.h"
#include "documents/store/texts/header_texts.h"
#include "documents/types/document_type_parameters.h"
#include "documents/types/document_types.h"
#include "einvoice/data/einvoice_data.h"
#include "einvoice/data/einvoice_document_data.h"
#include "einvoice/window/document_xml_services.h"
#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/globals.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/numeric_helpers.h"
#include "platform/codepage.h"
#include "platform/file_io.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace qo {

namespace {

using conversioni::Metti;
using conversioni::Prendi;
using conversioni::PrendiByte;
using conversioni::PrendiTestoCorto;
using conversioni::PrendiTestoCortoByte;

// Record sizes in bytes by which the old files are cut. The converters' offsets agree with them:
// the last byte read is 32 in the older key, 5106 and 2981 in the two headers and 216 in the older
// row, each one less than its size.
constexpr int CvDimChiaveVersione1 = 50;
constexpr int CvDimChiaveAntica = 33;
constexpr int CvDimTestataVersione1 = 5107;
constexpr int CvDimTestataAntica = 2982;
constexpr int CvDimRigaVersione1 = 380;
constexpr int CvDimRigaAntica = 217;

// The mirror of "KEY" is "KE_" and that of "TST" is "TS_"; an extension of fewer than three
// letters comes back unchanged, because there is no third letter to replace.
QString CvEstensione(const QString& estensione, bool specchio) {
  QString est = estensione;
  if (specchio && est.size() >= 3) est[2] = QLatin1Char('_');
  return est;
}

QString CvNomeDoc(const QString& prefisso, int tipo, int anno, int serie, const QString& estensione,
                  bool specchio) {
  return PercorsoCompleto(DirArchivi, prefisso + AnnoDueCifre(anno) + LetteraBollettario(serie) +
                                          NumArchivioDocTesto(tipo) + QLatin1Char('.') +
                                          CvEstensione(estensione, specchio));
}

// The combined stored bytes of a header split into their fields as the store's reader does.
void CvTipoDocForn(std::uint8_t v, Rec_TestFatt2v& t) {
  // One byte holds both values as 20 times the second plus the first: 51 gives 51 % 20 = 11 for
  // TipoDocForn2 and 51 / 20 = 2 for TpContributi_123.
  t.TipoDocForn2 = static_cast<std::uint8_t>(v % 20);
  t.TpContributi_123 = static_cast<std::uint8_t>(v / 20);
}

// Three values are packed in one byte: 100 for the simplified flag, 30 or 60 for the recipient
// kind, and the rest below 30. The 100 has to come off first, or every flagged byte would fall in
// the "60 and over" case. Byte 135 gives the flag, then 35, so kind 1 and TpIvaPerCassa 5; byte 75
// gives no flag, kind 2 and 15.
void CvIvaPerCassa(std::uint8_t byte, Rec_TestFatt2v& t) {
  int v = byte;
  t.FE_SemplificataOk = v >= 100;
  if (t.FE_SemplificataOk) v -= 100;
  t.Tp_0no_1PA_2B2B = v >= 60 ? 2 : (v >= 30 ? 1 : 0);
  t.TpIvaPerCassa = static_cast<std::uint8_t>(v % 30);
}

}  // namespace

QString NomeFileDocVersione1(int tipo, int anno, int serie, const QString& estensione,
                             bool specchio) {
  // The empty first entry lets the type, which counts from 1, index the table directly. The range
  // check below must stay ahead of the lookup, and a type outside 1 to 4 gets an empty name.
  static const char* const prefissi[] = {"", "FA_", "FP_", "LV_", "PV_"};
  if (tipo < 1 || tipo > 4) return QString();
  return CvNomeDoc(QString::fromLatin1(prefissi[tipo]), tipo, anno, serie, estensione, specchio);
}

// Types 1 and 30 share the prefix "FT", so they lead to the same files; a type not listed gets an
// empty name.
QString NomeFileDocAntico(int tipo, int anno, int serie, const QString& estensione, bool specchio) {
  QString prefisso;
  switch (tipo) {
    case 1:
    case 30:
      prefisso = QStringLiteral("FT");
      break;
    case 2:
      prefisso = QStringLiteral("DT");
      break;
    case 3:
      prefisso = QStringLiteral("OC");
      break;
    case 4:
      prefisso = QStringLiteral("PR");
      break;
    case 5:
      prefisso = QStringLiteral("FF");
      break;
    case 6:
      prefisso = QStringLiteral("DF");
      break;
    case 7:
      prefisso = QStringLiteral("OF");
      break;
    default:
      return QString();
  }
  return CvNomeDoc(prefisso, tipo, anno, serie, estensione, specchio);
}

// --- Keys.

QByteArray ConvertiChiaveVersione1(const QByteArray& vecchia) {
  // Only the first 28 bytes are carried over; they have the same arrangement that
  // ConvertiChiaveAntica builds field by field, ending with NOMECLIFATT at 24 to 27. The other
  // bytes of the new key stay zero, and a shorter input is copied only as far as it goes.
  QByteArray nuova(DimRecKeyDoc, '\0');
  std::memcpy(nuova.data(), vecchia.constData(),
              static_cast<size_t>(std::min<qsizetype>(28, vecchia.size())));
  return nuova;
}

QByteArray ConvertiChiaveAntica(const QByteArray& v) {
  // The older key began with its three record numbers, at 0 to 11, and the current one begins with
  // the document's numbers and date, so the two groups change places. The status byte moves from
  // 32 to 15, next to the other flags; old bytes 27 to 31 are not carried over.
  QByteArray nuova(DimRecKeyDoc, '\0');
  Metti<std::int32_t>(nuova, 0, Prendi<std::int32_t>(v, 12));  // NumDocu
  Metti<std::int32_t>(nuova, 4, Prendi<std::int32_t>(v, 16));  // NumFatt
  Metti<std::int32_t>(nuova, 8, Prendi<std::int32_t>(v, 20));  // DataDoc
  nuova[12] = static_cast<char>(PrendiByte(v, 24));            // StampatoDoc3
  nuova[13] = static_cast<char>(PrendiByte(v, 25));            // TrasfIncass
  nuova[14] = static_cast<char>(PrendiByte(v, 26));            // ScaricatoMag
  nuova[15] = static_cast<char>(PrendiByte(v, 32));            // STATO1
  Metti<std::int32_t>(nuova, 16, Prendi<std::int32_t>(v, 0));  // NUMRECTEST
  Metti<std::int32_t>(nuova, 20, Prendi<std::int32_t>(v, 4));  // NUMRECDETT3
  Metti<std::int32_t>(nuova, 24, Prendi<std::int32_t>(v, 8));  // NOMECLIFATT
  return nuova;
}

// --- Headers.

FileRec_TestFatt2v ConvertiTestataVersione1(const QByteArray& v) {
  // Fields that are not assigned here keep the defaults of a new record. The reads pass over bytes
  // 50 to 65, 114 to 121 and 130 to 145 of the old header, so the gaps between the offsets are
  // intended to be kept when a line is added or moved.
  FileRec_TestFatt2v f;
  Rec_TestFatt2v& t = f.REC;
  t.NumDoc = Prendi<std::int32_t>(v, 0);
  t.NUM_FATT = Prendi<std::int32_t>(v, 4);
  t.CodCli1 = Prendi<std::int16_t>(v, 8);
  t.CodCli2 = Prendi<std::int16_t>(v, 10);
  t.CodCli3 = Prendi<std::int16_t>(v, 12);
  t.NOMECLIFATT = Prendi<std::int32_t>(v, 14);
  t.COPASC9 = Prendi<std::int32_t>(v, 18);
  t.DGG = Prendi<std::uint16_t>(v, 22);
  t.DMM = Prendi<std::uint16_t>(v, 24);
  t.DAA = Prendi<std::uint16_t>(v, 26);
  t.IncG = Prendi<std::uint16_t>(v, 28);
  t.IncM = Prendi<std::uint16_t>(v, 30);
  t.IncA = Prendi<std::uint16_t>(v, 32);
  t.ImpIncasso = Prendi<double>(v, 34);
  t.SPEBOLLI = Prendi<double>(v, 42);
  t.TOT_NON_SOGG = Prendi<double>(v, 66);
  t.TotaleRitAcc = Prendi<double>(v, 74);
  t.TOT_IMPONIBILE = Prendi<double>(v, 82);
  t.TOT_IMPOSTA = Prendi<double>(v, 90);
  t.TOT_FATTURA = Prendi<double>(v, 98);
  t.TotaleContrb = Prendi<double>(v, 106);
  t.TotaleAcconti = Prendi<double>(v, 122);
  // A percentage without its total would be applied by the next computation of the totals.
  t.PercRitAcc = t.TotaleRitAcc != 0.0 ? static_cast<float>(Prendi<double>(v, 146)) : 0.0f;
  t.PercContrb3 = t.TotaleContrb != 0.0 ? static_cast<float>(Prendi<double>(v, 154)) : 0.0f;
  t.IvaContrb3 = static_cast<float>(Prendi<double>(v, 162));
  // The two tables follow each other with room for four doubles each, 170 to 201 and 202 to 233,
  // right up to the flag at 234. The arrays of the new record count from 1, hence the i - 1 in the
  // offsets.
  for (int i = 1; i <= NumLineeIvaDoc; ++i) {
    t.TOTALI_IMP[i] = Prendi<double>(v, 170 + 8 * (i - 1));
    t.ALQ_IVA[i] = Prendi<double>(v, 202 + 8 * (i - 1));
  }
  // No goods total is read from this layout, so the taxable total stands in for it; this has to
  // follow the reading of TOT_IMPONIBILE.
  t.TotaleMerce = t.TOT_IMPONIBILE;
  t.NuovoCli = PrendiByte(v, 234) != 0;
  t.StampatoDoc3 = PrendiByte(v, 235);
  t.TrasfIncass = PrendiByte(v, 236) != 0;
  t.ScaricatoMag = PrendiByte(v, 237);
  t.NotaCreditoOk = PrendiByte(v, 238) != 0;
  t.NumUtenteIns5 = PrendiByte(v, 239);
  t.RgG = PrendiByte(v, 240);
  t.RgM = PrendiByte(v, 241);
  t.CpG = PrendiByte(v, 242);
  t.CpM = PrendiByte(v, 243);
  t.RgA = Prendi<std::uint16_t>(v, 244);
  t.CpA = Prendi<std::uint16_t>(v, 246);
  CvIvaPerCassa(PrendiByte(v, 248), t);
  t.TpBloccaTot = PrendiByte(v, 249);
  // Three flags share this byte as bits 1, 2 and 4: a value of 5 sets FatturaPaOk and BloccaScadOk
  // and leaves SplitPaymentOk off.
  const std::uint8_t flag = PrendiByte(v, 250);
  t.FatturaPaOk = (flag & 1) != 0;
  t.SplitPaymentOk = (flag & 2) != 0;
  t.BloccaScadOk = (flag & 4) != 0;
  t.TipoLavDoc = Prendi<std::uint16_t>(v, 251);
  t.NumFaseDoc = Prendi<std::uint16_t>(v, 253);
  // Neither this nor the supplier document type is read from the old record: every header of this
  // layout gets the same two values, whereas ConvertiTestataAntica reads both.
  t.Listino = 1;
  t.TipoDocForn2 = 11;

  // The joined header text.
  QByteArray byte;
  // Each slice has its own length byte, at steps of 255 from offset 256. The slices are joined
  // before the text is cut at the tildes, because a field may begin in one slice and end in the
  // next.
  for (int f = 0; f < NumFetteTestata; ++f)
    byte += PrendiTestoCortoByte(v, 256 + 255 * f, FettaTestoTestata);
  // From here on the text is consumed from the front, so the order of the list is the file format
  // itself: fourteen fields, then the questions and answers. Swapping or leaving out one would
  // shift every later field.
  QString testo = platform::DaWindows1252(byte);
  for (QString* campo : {&t.DestFattNom1, &t.DestFattNom2, &t.DestFattInd, &t.DestFattCit,
                         &t.TipoIncasso, &t.Prov, &t.Cap, &t.Zona, &t.NomeDoc, &t.ALFN_FATT2,
                         &t.PartitaIva, &t.CodiceFisc, &t.sRegPnotaDoc2, &t.sScadDoc})
    *campo = CampoSuccessivoTilde(testo);
  // Question and answer alternate in the text, so both must be taken in the same pass, the
  // question first.
  for (int j = 1; j <= NumDomandeDoc; ++j) {
    t.DOMANDE3[j] = CampoSuccessivoTilde(testo);
    t.RISPOSTE3[j] = CampoSuccessivoTilde(testo);
  }
  // Whatever follows the end marker is the e-invoice data, unchanged.
  while (!testo.isEmpty()) {
    // Pieces ahead of the marker are dropped one at a time. Once the marker is met, the rest is
    // taken whole, with whatever tildes it has of its own; without a marker the loop uses up the
    // text and sFattutaPa keeps its default.
    QString campo;
    EstraiFinoA(testo, QStringLiteral("~"), campo);
    if (campo.trimmed() == MarcatoreTestoTestata) {
      t.sFattutaPa = testo;
      break;
    }
  }
  // The last five bytes belong to the file record rather than to the header inside it: the
  // document number once more, after the one read at offset 0, and the status byte.
  f.NumDoc = Prendi<std::int32_t>(v, 5102);
  f.Stato2 = static_cast<char>(PrendiByte(v, 5106));
  return f;
}

FileRec_TestFatt2v ConvertiTestataAntica(const QByteArray& v, int tipo, bool domandeABlocchi,
                                         const QString& datiFatturaPa) {
  // The same target as ConvertiTestataVersione1, but here every text has its own fixed place, so
  // nothing is cut at tildes. The type is needed because the meaning of two text fields depends on
  // it, and because the due dates at the end are computed for it.
  FileRec_TestFatt2v f;
  Rec_TestFatt2v& t = f.REC;
  t.NumDoc = Prendi<std::int32_t>(v, 400);
  t.NUM_FATT = Prendi<std::int32_t>(v, 282);
  // These codes stand four bytes apart but only the first two bytes are read. In little-endian
  // order those are the low half, which gives the right number for values from -32768 to 32767.
  // SCONTO2PERC, SCONTO3PERC and Listino below are read in the same way.
  t.CodCli1 = Prendi<std::int16_t>(v, 286);
  t.CodCli2 = Prendi<std::int16_t>(v, 290);
  t.CodCli3 = Prendi<std::int16_t>(v, 294);
  t.SCONTO2PERC = Prendi<std::int16_t>(v, 476);
  t.SCONTO3PERC = Prendi<std::int16_t>(v, 480);
  t.NOMECLIFATT = Prendi<std::int32_t>(v, 2799);
  t.COPASC9 = Prendi<std::int32_t>(v, 2803);
  t.Listino = Prendi<std::int16_t>(v, 2822);
  t.DGG = Prendi<std::uint16_t>(v, 313);
  t.DMM = Prendi<std::uint16_t>(v, 315);
  t.DAA = Prendi<std::uint16_t>(v, 317);
  t.IncG = Prendi<std::uint16_t>(v, 319);
  t.IncM = Prendi<std::uint16_t>(v, 321);
  t.IncA = Prendi<std::uint16_t>(v, 323);
  t.ImpIncasso = Prendi<double>(v, 371);
  t.SPEBOLLI = Prendi<double>(v, 404);
  t.SPEVARIE = Prendi<double>(v, 412);
  t.TrasportoDoc = Prendi<double>(v, 420);
  // The two discounts go through single precision before being stored as doubles, so an old 33.3
  // becomes about 33.2999992. A check against the old file has to allow for that difference.
  t.ScontoPerc1 = static_cast<double>(static_cast<float>(Prendi<double>(v, 428)));
  t.ScontoForf3 = static_cast<double>(static_cast<float>(Prendi<double>(v, 436)));
  t.TOT_NON_SOGG = Prendi<double>(v, 444);
  t.TotaleRitAcc = Prendi<double>(v, 452);
  t.IVAVARIE = static_cast<float>(Prendi<double>(v, 460));
  t.IVATRASP = static_cast<float>(Prendi<double>(v, 468));
  for (int i = 1; i <= NumLineeIvaDoc; ++i) {
    t.TOTALI_IMP[i] = Prendi<double>(v, 484 + 8 * (i - 1));
    t.ALQ_IVA[i] = Prendi<double>(v, 516 + 8 * (i - 1));
  }
  t.TOT_IMPONIBILE = Prendi<double>(v, 548);
  t.TOT_IMPOSTA = Prendi<double>(v, 556);
  t.TOT_SCONTOF = Prendi<double>(v, 564);
  t.TOT_FATTURA = Prendi<double>(v, 572);
  t.TotaleMerce = Prendi<double>(v, 580);
  t.NuovoCli = PrendiByte(v, 2818) != 0;
  t.StampatoDoc3 = PrendiByte(v, 2819);
  t.TrasfIncass = PrendiByte(v, 2820) != 0;
  t.ScaricatoMag = PrendiByte(v, 2821);
  t.NotaCreditoOk = PrendiByte(v, 2826) != 0;
  t.TotaleContrb = Prendi<double>(v, 2827);
  t.PercRitAcc = Prendi<float>(v, 2835);
  t.PercContrb3 = Prendi<float>(v, 2839);
  CvTipoDocForn(PrendiByte(v, 2843), t);
  t.TotalePeso = Prendi<float>(v, 2844);
  t.NumUtenteIns5 = PrendiByte(v, 2848);
  t.RgG = PrendiByte(v, 2849);
  t.RgM = PrendiByte(v, 2850);
  t.CpG = PrendiByte(v, 2851);
  t.CpM = PrendiByte(v, 2852);
  t.RgA = Prendi<std::uint16_t>(v, 2853);
  t.CpA = Prendi<std::uint16_t>(v, 2855);
  CvIvaPerCassa(PrendiByte(v, 2886), t);
  t.TpBloccaTot = PrendiByte(v, 2887);
  t.TotTrasportoDoc = Prendi<float>(v, 2889);
  t.TotaleAcconti = Prendi<double>(v, 2893);
  t.IvaContrb3 = Prendi<float>(v, 2901);
  // One byte in this layout, while ConvertiTestataVersione1 reads two.
  t.NumFaseDoc = PrendiByte(v, 2905);

  // The texts: fixed-length short strings, each as wide as the room up to the next field.
  const bool acquisto = tipo == TipoDocFatturaAcquisto;
  t.DestFattNom1 = PrendiTestoCorto(v, 0, 45);
  t.DestFattNom2 = PrendiTestoCorto(v, 46, 45);
  t.DestMercNom = PrendiTestoCorto(v, 92, 45);
  t.DestFattInd = PrendiTestoCorto(v, 138, 35);
  // Offsets 174 and 210 have two meanings. For a purchase invoice both pieces are joined into the
  // posting references, and DestFattCit and DestMercInd keep their defaults.
  if (!acquisto) {
    t.DestFattCit = PrendiTestoCorto(v, 174, 35);
    t.DestMercInd = PrendiTestoCorto(v, 210, 35);
  } else {
    // A purchase invoice kept its posting references in those two fields.
    t.sRegPnotaDoc2 = PrendiTestoCorto(v, 174, 35) + PrendiTestoCorto(v, 210, 35).left(70);
  }
  t.DestMercCit = PrendiTestoCorto(v, 246, 35);
  t.TipoIncasso = PrendiTestoCorto(v, 325, 45);
  t.Prov = PrendiTestoCorto(v, 298, 2);
  t.Cap = PrendiTestoCorto(v, 301, 5);
  t.Zona = PrendiTestoCorto(v, 307, 5);
  t.NomeDoc = PrendiTestoCorto(v, 379, 20);
  t.ALFN_FATT2 = PrendiTestoCorto(v, 2807, 10);
  t.PartitaIva = PrendiTestoCorto(v, 2857, 11);
  t.CodiceFisc = PrendiTestoCorto(v, 2869, 16);
  // In the plain layout 33 questions of 21 bytes fill 588 to 1280 and 33 answers of 46 bytes fill
  // 1281 to 2798, ending just before NOMECLIFATT at 2799. The length byte accounts for the one
  // byte more than the 20 or 45 characters.
  if (!domandeABlocchi) {
    for (int j = 0; j < NumDomandeDoc; ++j) {
      t.DOMANDE3[j + 1] = PrendiTestoCorto(v, 588 + 21 * j, 20);
      t.RISPOSTE3[j + 1] = PrendiTestoCorto(v, 1281 + 46 * j, 45);
    }
  } else {
    // The continuations are found backwards from 2799: answer 1 goes on at 2753, answer 2 at 2707
    // and answer 3 at 2661, which are the slots of answers 33, 32 and 31 in the plain layout.
    for (int i = 0; i < 3; ++i) {
      t.DOMANDE3[i + 1] = PrendiTestoCorto(v, 588 + 21 * i, 20);
      t.RISPOSTE3[i + 1] =
          PrendiTestoCorto(v, 1281 + 46 * i, 45) + PrendiTestoCorto(v, 2799 - 46 * (i + 1), 90);
    }
    // Questions 4 to 30 with their answers, in the same places as in the plain layout: 651 is 588
    // + 3 * 21 and 1419 is 1281 + 3 * 46.
    for (int i = 0; i < 27; ++i) {
      t.DOMANDE3[i + 4] = PrendiTestoCorto(v, 651 + 21 * i, 20);
      t.RISPOSTE3[i + 4] = PrendiTestoCorto(v, 1419 + 46 * i, 45);
    }
    // Only the questions are read for 31 to 33: their answer slots hold the continuations already
    // joined above, so these answers keep their defaults.
    for (int i = 0; i < 3; ++i) t.DOMANDE3[i + 31] = PrendiTestoCorto(v, 1218 + 21 * i, 20);
  }
  // The flag and the data are set together; with an empty text both keep their defaults.
  if (!datiFatturaPa.isEmpty()) {
    t.FatturaPaOk = true;
    t.sFattutaPa = datiFatturaPa;
  }
  // The due dates computed from the payment code.
  Documento doc;
  // ElencoRateDoc works on a whole document, so the header is copied into a temporary one. The
  // copy has to come after all the fields above are filled, since a later change to t would not
  // reach the computation.
  doc.Tipo = tipo;
  doc.Testata.REC = t;
  t.sScadDoc = ElencoRateDoc(doc, t.COPASC9);
  // As in the other header, the number is stored a second time in the closing bytes; the header's
  // own copy was read at offset 400.
  f.NumDoc = Prendi<std::int32_t>(v, 2977);
  f.Stato2 = static_cast<char>(PrendiByte(v, 2981));
  return f;
}

// --- Rows.

FileRec_DettFatt2v ConvertiRigaVersione1(const QByteArray& v) {
  FileRec_DettFatt2v f;
  f.NREC_SUCC = Prendi<std::int32_t>(v, 0);
  f.NumDoc = Prendi<std::int32_t>(v, 4);
  f.Stato3 = static_cast<char>(PrendiByte(v, 8));
  Rec_DettFatt2v& r = f.REC_F;
  // The quantity is not taken from the old row: every row of this layout becomes one unit at the
  // stored price.
  r.QTA1 = 1.0;
  r.PRZ = Prendi<double>(v, 25);
  r.CstUlt = Prendi<double>(v, 33);
  r.IVA3 = Prendi<double>(v, 41);
  r.CodProd1 = Prendi<std::int32_t>(v, 49);
  r.CodProd2 = Prendi<std::int32_t>(v, 53);
  r.CodProd3 = Prendi<std::int32_t>(v, 57);
  r.CodProd0 = Prendi<std::int32_t>(v, 61);
  // The text of the row is a list of fields separated by tildes, and the description is the first.
  // The rest of the text is not carried over.
  QString testo = PrendiTestoCorto(v, 65, 255);
  r.DSCR = CampoSuccessivoTilde(testo);
  return f;
}

FileRec_DettFatt2v ConvertiRigaAntica(const QByteArray& v) {
  FileRec_DettFatt2v f;
  // The link to the next row is copied as it stands, so it stays valid only because the run writes
  // each row at the index it had in the old file.
  f.NREC_SUCC = Prendi<std::int32_t>(v, 183);
  f.NumDoc = Prendi<std::int32_t>(v, 187);
  f.Stato3 = static_cast<char>(PrendiByte(v, 216));
  Rec_DettFatt2v& r = f.REC_F;
  r.CodArt = PrendiTestoCorto(v, 0, 15);
  r.DSCR = PrendiTestoCorto(v, 16, 60);
  r.UM3 = PrendiTestoCorto(v, 77, 2);
  r.QTA1 = Prendi<double>(v, 80);
  r.Ncolli = Prendi<double>(v, 88);
  r.PRZ = Prendi<double>(v, 96);
  r.CstUlt = Prendi<double>(v, 104);
  r.IVA3 = Prendi<double>(v, 112);
  r.SC1 = Prendi<double>(v, 120);
  r.SC2 = Prendi<std::int32_t>(v, 128);
  r.SC_3 = Prendi<std::int32_t>(v, 132);
  r.CodProd1 = Prendi<std::int32_t>(v, 136);
  r.CodProd2 = Prendi<std::int32_t>(v, 140);
  r.CodProd3 = Prendi<std::int32_t>(v, 144);
  r.CodProd0 = Prendi<std::int32_t>(v, 148);
  r.nRecDbase = Prendi<std::int32_t>(v, 152);
  return f;
}

// --- The runs.

namespace {

// One older layout of a document store.
struct CvLayoutDoc {
  // Called with type, year, series, extension and mirror, in the order of NomeFileDoc, so that old
  // and new names are always built from the same values.
  std::function<QString(int, int, int, const QString&, bool)> nome;
  int dimChiave;
  int dimTestata;
  int dimRiga;
  std::function<QByteArray(const QByteArray&)> chiave;
  // The header of the given store (type, year, series).
  std::function<FileRec_TestFatt2v(const QByteArray&, int, int, int)> testata;
  std::function<FileRec_DettFatt2v(const QByteArray&)> riga;
};

// Converts one store (type, year, series); true when a key file was converted.
bool CvConvertiArchivioDoc(CorsaConversione& corsa, const CvLayoutDoc& layout, int tipo, int anno,
                           int serie) {
  const QString etichetta =
      TitoloArchivioDoc(tipo) + QStringLiteral(" anno ") + QString::number(anno);
  // Must be declared before the first conversion and live to the end of the function: its
  // destructor closes the group on every return, including the early one when no key file was
  // converted.
  const GruppoConversione gruppo(corsa);
  bool chiavi = false;
  for (bool specchio : {false, true}) {
    const bool convertito = ConvertiFileConversione(
        corsa, layout.nome(tipo, anno, serie, QStringLiteral("KEY"), specchio),
        NomeFileDoc(tipo, anno, serie, QStringLiteral("KEY"), specchio), layout.dimChiave,
        DimRecKeyDoc, QStringLiteral("Trasformo Key ") + etichetta,
        [&layout](const QByteArray& vecchio, qint64 n, platform::FileDati& nuovo) {
          // The record goes to the same index n it had in the old file, only at the new size:
          // record 3 starts at 3 * DimRecKeyDoc. Numbers that point to records therefore need no
          // translation.
          return nuovo.Scrivi(n * DimRecKeyDoc, layout.chiave(vecchio));
        });
    // Either key file is enough. The conversion has already run by this point, so the shortcut of
    // the "or" never skips the mirror.
    chiavi = chiavi || convertito;
  }
  // Without a converted key file the headers and rows are not touched. This also covers a missing
  // store, which is the usual case for many combinations of year, series and type, and a cancelled
  // or failed key conversion.
  if (!chiavi) return false;
  for (bool specchio : {false, true}) {
    // The strings file has the same mirror flag as the header file, so the plain and the mirror
    // copy each keep their long texts apart.
    const QString str = NomeFileDoc(tipo, anno, serie, QStringLiteral("STR"), specchio);
    ConvertiFileConversione(
        corsa, layout.nome(tipo, anno, serie, QStringLiteral("TST"), specchio),
        NomeFileDoc(tipo, anno, serie, QStringLiteral("TST"), specchio), layout.dimTestata,
        DimRecTestataDoc, QStringLiteral("Trasformo Testata ") + etichetta,
        [&](const QByteArray& vecchio, qint64 n, platform::FileDati& nuovo) {
          FileRec_TestFatt2v testata = layout.testata(vecchio, tipo, anno, serie);
          // The whole text is kept: what does not fit the record goes on in the strings file.
          const bool ok = ScriviTestataRec(nuovo, n, testata, str, 0, testata.REC.NumDoc);
          // The maximum is over the whole run, not just this store, so it must not be reset here.
          corsa.maxTestoTestata = std::max(corsa.maxTestoTestata, testata.REC.LungStrDoc);
          return ok;
        });
  }
  // Shared by the three row files. Plain DTT and DSV rows use the same strings file as the plain
  // headers; only the mirror DTT rows write to the mirror one.
  const auto righe = [&](const QString& estensione, bool specchio) {
    const QString str = NomeFileDoc(tipo, anno, serie, QStringLiteral("STR"), specchio);
    ConvertiFileConversione(corsa, layout.nome(tipo, anno, serie, estensione, specchio),
                            NomeFileDoc(tipo, anno, serie, estensione, specchio), layout.dimRiga,
                            DimRecDettaglioDoc, QStringLiteral("Trasformo Dettaglio ") + etichetta,
                            [&](const QByteArray& vecchio, qint64 n, platform::FileDati& nuovo) {
                              FileRec_DettFatt2v riga = layout.riga(vecchio);
                              return ScriviDettaglioRec(nuovo, n, riga, str);
                            });
  };
  righe(QStringLiteral("DTT"), false);
  righe(QStringLiteral("DTT"), true);
  righe(QStringLiteral("DSV"), false);
  // These files are copied byte for byte. The results are not needed here, since a failed copy is
  // counted in the run and the group then keeps the old files.
  for (const QString& estensione : {QStringLiteral("NID"), QStringLiteral("DAT")})
    for (bool specchio : {false, true})
      CopiaFileConversione(corsa, layout.nome(tipo, anno, serie, estensione, specchio),
                           NomeFileDoc(tipo, anno, serie, estensione, specchio));
  // After a cancellation the calls above did nothing, so the store is not entered in the log as
  // converted.
  if (!corsa.annullata) RigaLogConversione(corsa, etichetta);
  return true;
}

void CvConvertiDocumenti(CorsaConversione& corsa, const CvLayoutDoc& layout, int serieMax,
                         int tipoMax) {
  // Both upper limits are included. The cancellation is tested at all three levels, so an
  // "Annulla" stops before the next store instead of going through the remaining ones.
  for (int anno = AnnoLavoro; anno >= 1994 && !corsa.annullata; --anno)
    for (int serie = 0; serie <= serieMax && !corsa.annullata; ++serie)
      for (int tipo = 1; tipo <= tipoMax && !corsa.annullata; ++tipo)
        CvConvertiArchivioDoc(corsa, layout, tipo, anno, serie);
}

// The e-invoice data of an older invoice, from its ".ddx" file beside the key file; empty
// when there is none or it cannot be read.
QString CvDatiFatturaPaAntica(int tipo, int anno, int serie, std::int32_t numDoc) {
  // Only invoices from 2014 on are looked up; for the others the converter receives an empty text
  // and leaves the e-invoice fields alone.
  if (tipo != TipoDocFattura || anno <= 2013) return QString();
  QString nome = NomeFileDocAntico(tipo, anno, serie, QStringLiteral("KEY"), false);
  // Takes off ".KEY", dot included, so that "FT15A1.KEY" and document 27 give "FT15A1-27.ddx" in
  // the same folder.
  nome.chop(4);
  nome += QLatin1Char('-') + QString::number(numDoc) + QStringLiteral(".ddx");
  if (!platform::EsisteFile(nome)) return QString();
  DatiFatturaElettronica dati;
  // A file that cannot be read counts as no data: the header is still converted, just without its
  // e-invoice part.
  if (!CaricaParametriXmlVecchi(platform::TrovaPercorso(nome), dati)) return QString();
  return ComponiDatiFatturaElettronica(dati);
}

}  // namespace

void ConvertiDocumentiVersione1Corsa(CorsaConversione& corsa) {
  // The values follow the order of the members of CvLayoutDoc. The header converter is wrapped
  // because it needs neither type, year nor series.
  CvLayoutDoc layout{NomeFileDocVersione1,
                     CvDimChiaveVersione1,
                     CvDimTestataVersione1,
                     CvDimRigaVersione1,
                     ConvertiChiaveVersione1,
                     [](const QByteArray& v, int, int, int) { return ConvertiTestataVersione1(v); },
                     ConvertiRigaVersione1};
  // The limit is inclusive, hence the - 1; four types are all that NomeFileDocVersione1 has names
  // for.
  CvConvertiDocumenti(corsa, layout, NumSerieDoc - 1, 4);
}

void ConvertiDocumentiAnticiCorsa(CorsaConversione& corsa) {
  CvLayoutDoc layout{NomeFileDocAntico,
                     CvDimChiaveAntica,
                     CvDimTestataAntica,
                     CvDimRigaAntica,
                     ConvertiChiaveAntica,
                     [](const QByteArray& v, int tipo, int anno, int serie) {
                       // A non-empty NomeFileParamDoc is the sign that parameters were loaded and
                       // selects the layout in blocks. The document number is read at 400, the
                       // same offset ConvertiTestataAntica uses, because the ".ddx" file has to be
                       // found before the header is converted.
                       return ConvertiTestataAntica(
                           v, tipo, !NomeFileParamDoc.isEmpty(),
                           CvDatiFatturaPaAntica(tipo, anno, serie, Prendi<std::int32_t>(v, 400)));
                     },
                     ConvertiRigaAntica};
  // Series 0 to 5 and types 1 to 7, all of which have a prefix in NomeFileDocAntico.
  CvConvertiDocumenti(corsa, layout, 5, 7);
}

}  // namespace qo
