// The store's records byte by byte: reference images built from the layouts by a separate
// script (tests/fixtures/documents/genera_immagini.py), the chained strings file and the
// readers' defences against damaged lengths and links.

#include "documents/store/store_files.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/files/record_bytes.h"
#include "foundation/text/field_lists.h"
#include "foundation/windows/messages/messages.h"
#include "platform/codepage.h"
#include "platform/file_io.h"
#include "store_test_support.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>

namespace qo {
namespace {

QByteArray Immagine(const QString& nome) {
  QFile f(test::PercorsoFixture(QStringLiteral("documents/") + nome));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome.toStdString();
  return f.readAll();
}

// The values of the reference images, as they are in memory.
Rec_TestFatt2v TestataDiRiferimento() {
  Rec_TestFatt2v t;
  t.NumDoc = 12;
  t.NUM_FATT = 112;
  t.CodCli1 = 3;
  t.CodCli2 = 65535;
  t.CodCli3 = 7;
  t.SCONTO2PERC = 10;
  t.SCONTO3PERC = 5;
  t.NOMECLIFATT = 4321;
  t.COPASC9 = 30101;
  t.Listino = 2;
  t.DGG = 15, t.DMM = 3, t.DAA = 2024, t.IncG = 30, t.IncM = 4, t.IncA = 2024;
  t.ImpIncasso = 1.5, t.SPEBOLLI = 2.0, t.SPEVARIE = 3.25, t.TrasportoDoc = 4.5;
  t.TOT_NON_SOGG = 5.75, t.TotaleRitAcc = 6.0, t.TOT_IMPONIBILE = 1000.5, t.TOT_IMPOSTA = 220.11;
  t.TOT_SCONTOF = 7.0, t.TOT_FATTURA = 1220.61, t.TotaleMerce = 1010.0, t.TotaleContrb = 8.0;
  t.TotalePeso = 9.5, t.TotTrasportoDoc = 10.25f, t.TotaleAcconti = 11.0;
  t.ScontoPerc1 = 12.5, t.ScontoForf3 = 13.0, t.IVAVARIE = 22, t.IVATRASP = 10;
  t.PercRitAcc = 20, t.PercContrb3 = -4, t.IvaContrb3 = 22;
  t.TOTALI_IMP[1] = 100.5, t.TOTALI_IMP[2] = 200.25, t.ALQ_IVA[1] = 22, t.ALQ_IVA[2] = 10;
  t.NuovoCli = true, t.StampatoDoc3 = 5, t.TrasfIncass = true, t.ScaricatoMag = 3;
  t.TpContributi_123 = 2, t.TipoDocForn2 = 11, t.NumUtenteIns5 = 7;
  t.RgG = 16, t.RgM = 3, t.CpG = 1, t.CpM = 2, t.RgA = 2024, t.CpA = 2023;
  t.FE_SemplificataOk = true, t.Tp_0no_1PA_2B2B = 2, t.TpIvaPerCassa = 1, t.TpBloccaTot = 3;
  t.FatturaPaOk = true, t.BloccaScadOk = true, t.TipoLavDoc = 300, t.NumFaseDoc = 4;
  t.FaseDocFineOk = true;
  const QString testi[] = {QStringLiteral("Rossi Mario Srl"),
                           QStringLiteral("Ufficio acquisti"),
                           QStringLiteral("Magazzino Nord"),
                           QStringLiteral("Via Roma 1"),
                           QStringLiteral("Milano"),
                           QStringLiteral("Via Po 2"),
                           QStringLiteral("Torino"),
                           QStringLiteral("Bonifico"),
                           QStringLiteral("MI"),
                           QStringLiteral("20100"),
                           QStringLiteral("Nord"),
                           QStringLiteral("Fattura"),
                           QStringLiteral("112"),
                           QStringLiteral("01234567890"),
                           QStringLiteral("RSSMRA80A01F205X"),
                           QString(),
                           QStringLiteral("15/04/2024")};
  QString* campi[] = {&t.DestFattNom1, &t.DestFattNom2, &t.DestMercNom, &t.DestFattInd,
                      &t.DestFattCit,  &t.DestMercInd,  &t.DestMercCit, &t.TipoIncasso,
                      &t.Prov,         &t.Cap,          &t.Zona,        &t.NomeDoc,
                      &t.ALFN_FATT2,   &t.PartitaIva,   &t.CodiceFisc,  &t.sRegPnotaDoc2,
                      &t.sScadDoc};
  for (int i = 0; i < 17; ++i) *campi[i] = testi[i];
  t.DOMANDE3[1] = QStringLiteral("Commessa"), t.RISPOSTE3[1] = QStringLiteral("C-77");
  t.DOMANDE3[33] = QStringLiteral("Note"), t.RISPOSTE3[33] = QStringLiteral("Consegna € urgente");
  t.nf_Xml = QStringLiteral("IT01234567890_00001.xml");
  t.sFattutaPa = QStringLiteral("<FE>dati</FE>");
  t.PercEsenzCONAI = 50, t.TotLordoCONAI = 12.5, t.PercImpRit = 80, t.StatoFE = 6;
  t.DataUltmMod = 45366.5, t.TotaleOmaggio = 14.0, t.ScontoPercAgg = 2.5;
  t.ArrotVentIva[1] = 0.25, t.ArrotVentIva[2] = -0.5, t.ArrotTotDoc = 0.125, t.NumUtenteMod5 = 9;
  return t;
}

Rec_DettFatt2v RigaDiRiferimento() {
  Rec_DettFatt2v r;
  r.CodArt = QStringLiteral("ART-001");
  r.DSCR = QStringLiteral("Vite   inox");  // stored with the "~" turned into a blank
  r.UM3 = QStringLiteral("pz");
  r.ColAgg2[2] = QStringLiteral("rosso");
  r.QTA1 = 2.5, r.Ncolli = 1, r.PRZ = 10.25, r.CstUlt = 7.5, r.IVA3 = 22, r.SC1 = 5;
  r.SC2 = 3, r.SC_3 = 2, r.CodProd1 = 11, r.CodProd2 = 12, r.CodProd3 = 13, r.CodProd0 = 10;
  r.nRecDbase = -5, r.Numero = 4, r.Larghezza = 1.5, r.Altezza3 = 2.25, r.Profondita = 0.75;
  return r;
}

class ImmaginiRecordTest : public test::ArchivioDocTest {};

// The 32-bit and double fields every record of the store is made of, read and written at
// their byte position, least significant byte first; the bytes are the IEEE 754 and two's
// complement images worked out by hand.
TEST(CampiLittleEndian, InteriEDoubleAllaLoroPosizione) {
  const struct {
    const char* nome;
    QByteArray byte;  // the field's four bytes, at position 3 of the record
    std::int32_t valore;
  } interi[] = {
      {"uno", QByteArray("\x01\x00\x00\x00", 4), 1},
      {"byte in ordine inverso", QByteArray("\x78\x56\x34\x12", 4), 0x12345678},
      {"meno uno", QByteArray("\xff\xff\xff\xff", 4), -1},
      {"il piu piccolo", QByteArray("\x00\x00\x00\x80", 4), INT32_MIN},
      {"il piu grande", QByteArray("\xff\xff\xff\x7f", 4), INT32_MAX},
  };
  for (const auto& c : interi) {
    SCOPED_TRACE(c.nome);
    const QByteArray record = QByteArray("abc", 3) + c.byte + QByteArray("z", 1);
    EXPECT_EQ(LeggiI32Le(record, 3), c.valore);
    EXPECT_EQ(LeggiI32Le(record.constData(), 3), c.valore);
    QByteArray scritto("abc....z", 8);
    ScriviI32Le(scritto, 3, c.valore);
    EXPECT_EQ(scritto, record);  // the neighbours untouched
    QByteArray scrittoChar("abc....z", 8);
    ScriviI32Le(scrittoChar.data(), 3, c.valore);
    EXPECT_EQ(scrittoChar, record);
  }
  const struct {
    const char* nome;
    QByteArray byte;  // the double's eight bytes, at position 1
    double valore;
  } reali[] = {
      {"uno", QByteArray("\x00\x00\x00\x00\x00\x00\xf0\x3f", 8), 1.0},
      {"meno due", QByteArray("\x00\x00\x00\x00\x00\x00\x00\xc0", 8), -2.0},
      {"un decimo", QByteArray("\x9a\x99\x99\x99\x99\x99\xb9\x3f", 8), 0.1},
      {"data 15/03/2024", QByteArray("\x00\x00\x00\x00\xc0\x26\xe6\x40", 8), 45366.0},
  };
  for (const auto& c : reali) {
    SCOPED_TRACE(c.nome);
    const QByteArray record = QByteArray("#", 1) + c.byte;
    EXPECT_EQ(LeggiDoubleLe(record, 1), c.valore);
    EXPECT_EQ(LeggiDoubleLe(record.constData(), 1), c.valore);
  }
}

TEST_F(ImmaginiRecordTest, HeaderPacksToTheReferenceImageAndBack) {
  const QByteArray atteso = Immagine(QStringLiteral("testata.bin"));
  ASSERT_EQ(atteso.size(), DimRecTestataDoc);
  Rec_TestFatt2v t = TestataDiRiferimento();
  QByteArray b;
  QString overflow;
  ImpaccaTestata(t, b, overflow);
  EXPECT_TRUE(overflow.isEmpty());
  for (int i = 0; i < DimTestataImpaccata; ++i) ASSERT_EQ(b[i], atteso[i]) << "byte " << i;

  CassaPrevidenza = 0;
  const FileRec_TestFatt2v letta = SpacchettaTestataFile(atteso, QString());
  EXPECT_EQ(letta.NumDoc, 12);
  EXPECT_EQ(letta.Stato2, 'N');
  EXPECT_EQ(letta.REC.CodCli2, 65535);  // 16-bit fields come back unsigned
  EXPECT_EQ(letta.REC.TpIvaPerCassa, 1);
  EXPECT_TRUE(letta.REC.FE_SemplificataOk);
  EXPECT_EQ(letta.REC.RISPOSTE3[33], QStringLiteral("Consegna € urgente"));
  EXPECT_EQ(letta.REC.sFattutaPa, QStringLiteral("<FE>dati</FE>"));
  EXPECT_EQ(test::ImmagineTestata(letta.REC), test::ImmagineTestata(TestataDiRiferimento()));
}

TEST_F(ImmaginiRecordTest, KeyRowAndStringRecordsMatchTheirReferenceImages) {
  FILEKEY_TESTFATT2f k;
  k.NumDocu = 12, k.NumFatt = 112, k.DataDoc = CodificaData31(15, 3, 2024);
  k.StampatoDoc3 = 5, k.TrasfIncass = true, k.ScaricatoMag = 3, k.STATO1 = 'N';
  k.REC = {4, 17, 4321};
  EXPECT_EQ(ImpaccaChiave(k), Immagine(QStringLiteral("chiave.bin")));
  FILEKEY_TESTFATT2f letta;
  ASSERT_TRUE(SpacchettaChiave(Immagine(QStringLiteral("chiave.bin")), letta));
  EXPECT_EQ(ImpaccaChiave(letta), ImpaccaChiave(k));

  FileRec_DettFatt2v riga;
  riga.NREC_SUCC = 18, riga.NumDoc = 12, riga.Stato3 = 'N';
  riga.REC_F = RigaDiRiferimento();
  riga.REC_F.DSCR = QStringLiteral("Vite ~ inox");
  QString overflow;
  EXPECT_EQ(ImpaccaRigaFile(riga, overflow), Immagine(QStringLiteral("riga.bin")));
  const FileRec_DettFatt2v rigaLetta =
      SpacchettaRigaFile(Immagine(QStringLiteral("riga.bin")), 12, 1, QString());
  EXPECT_EQ(rigaLetta.NREC_SUCC, 18);
  EXPECT_EQ(rigaLetta.REC_F.DSCR, QStringLiteral("Vite   inox"));
  EXPECT_EQ(test::ImmagineRiga(rigaLetta.REC_F), test::ImmagineRiga(RigaDiRiferimento()));

  // A one-piece chain written into a fresh strings file is the reference record 1.
  const QString str = NomeFileStringheDoc(test::DocArchivio(), false);
  std::int32_t primo = 0;
  ASSERT_TRUE(ScriviTestoCatena(primo, 12, 3, str, QStringLiteral("Descrizione lunga €")));
  EXPECT_EQ(primo, 1);
  QByteArray dati;
  ASSERT_TRUE(platform::LeggiFileIntero(str, dati));
  EXPECT_EQ(dati.left(DimRecStringheDoc), QByteArray(DimRecStringheDoc, '\0'));
  EXPECT_EQ(dati.mid(DimRecStringheDoc), Immagine(QStringLiteral("stringa.bin")));
  EXPECT_EQ(LeggiTestoCatena(1, 12, 3, str), QStringLiteral("Descrizione lunga €"));
}

// The row text as stored, computed here from the fields one by one with CampoTilde: the
// stored bytes (162 in the record, the rest for the strings file).
void TestoRigaAtteso(const Rec_DettFatt2v& r, QByteArray& testo, QByteArray& overflow) {
  QString s = CampoTilde(r.CodArt, 35) + CampoTilde(r.DSCR, 160) + CampoTilde(r.UM3, 12);
  int n = 0;
  for (int i = 1; i <= NumColonneAggDoc; ++i)
    if (!r.ColAgg2[i].trimmed().isEmpty()) n = i;
  for (int i = 1; i <= n; ++i) s += CampoTilde(r.ColAgg2[i], 160);
  if (s.size() > MaxTestoRigaInRecord)
    while (s.endsWith(QLatin1Char('~'))) s.chop(1);
  const QByteArray byte = platform::AWindows1252(s);
  testo = byte.left(MaxTestoRigaInRecord);
  overflow = byte.mid(MaxTestoRigaInRecord);
}

// Rows with controls, blanks and "~" at the ends of their fields, cuts that fall on a blank
// or in the middle of a surrogate pair, blank and control-only extra columns, texts longer
// than the record: packed alone and many at once, they store the bytes that the fields
// made with CampoTilde give.
TEST_F(ImmaginiRecordTest, RowTextsArePackedAsTheirFieldsGive) {
  const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
  std::vector<Rec_DettFatt2v> righe(10);
  righe[0].CodArt = QStringLiteral("ART-1");
  righe[0].DSCR = QStringLiteral("Vite inox");
  righe[1].CodArt = QStringLiteral("  \tART\x01-1 \n");
  righe[1].DSCR = QStringLiteral(
      "A\x02"
      "B ~ C");
  righe[1].UM3 = QStringLiteral("~pz~");
  righe[2].DSCR = QString(158, QLatin1Char('d')) + QStringLiteral("  x");        // cut on a blank
  righe[3].DSCR = QString(159, QLatin1Char('d')) + emoji + QStringLiteral("z");  // cut in a pair
  righe[4].ColAgg2[3] = QStringLiteral("\u00A0");  // blank to trimmed(): no column counted
  righe[5].ColAgg2[2] = QStringLiteral("\u00A0");
  righe[5].ColAgg2[6] = QStringLiteral("\x01");  // not blank to trimmed(), empty when stored
  righe[6].DSCR = QString(150, QLatin1Char('e'));
  righe[6].ColAgg2[1] = QString(100, QLatin1Char('k'));
  righe[6].ColAgg2[5] = QStringLiteral("\x01");  // trailing empty fields of a long text
  righe[7].CodArt = QString(40, QLatin1Char('c'));
  righe[7].UM3 = QStringLiteral("metri quadrati");
  for (int c = 1; c <= NumColonneAggDoc; ++c)
    righe[8].ColAgg2[c] = QStringLiteral("col %1 ~").arg(c);
  for (int i = 0; i < 9; ++i) righe[i].RecInz3 = 70 + i;
  righe[9].DSCR = QStringLiteral("Consegna € già fatta, ½ pezzo");

  for (bool conSurrogati : {false, true}) {
    SCOPED_TRACE(conSurrogati ? "insieme, con una coppia" : "insieme, senza coppie");
    std::vector<const Rec_DettFatt2v*> insieme;
    for (std::size_t i = 0; i < righe.size(); ++i)
      if (conSurrogati || i != 3) insieme.push_back(&righe[i]);
    const RigheImpaccate impaccate(insieme);
    ASSERT_EQ(impaccate.Numero(), insieme.size());
    for (std::size_t i = 0; i < insieme.size(); ++i) {
      SCOPED_TRACE(i);
      QByteArray testo, overflow;
      TestoRigaAtteso(*insieme[i], testo, overflow);
      const QByteArray record(impaccate.Record(i), DimRecDettaglioDoc);
      EXPECT_EQ(static_cast<unsigned char>(record[117]), testo.size());
      EXPECT_EQ(record.mid(118, testo.size()), testo);
      EXPECT_EQ(impaccate.Overflow(i).toByteArray(), overflow);
      EXPECT_EQ(impaccate.Testo(i).toByteArray(), testo + overflow);
      EXPECT_EQ(qFromLittleEndian<qint32>(record.constData() + OffsetRecInzRiga),
                insieme[i]->RecInz3);

      QByteArray soloRecord, soloOverflow;
      ImpaccaRigaByte(*insieme[i], soloRecord, soloOverflow);
      EXPECT_EQ(soloRecord, record);
      EXPECT_EQ(soloOverflow, overflow);
    }
  }
}

// The last-change time keeps its seconds through a save: the single alone would round
// it to about 5.6 minutes; a record written without the double falls back to the single.
TEST_F(ImmaginiRecordTest, LastChangeTimeKeepsItsSecondsAndOldRecordsReadTheSingle) {
  Rec_TestFatt2v t;
  t.DataUltmMod = 45366.0 + 100.5 / 256;  // 09:25:18.75, half way between two singles
  QByteArray b;
  QString overflow;
  ImpaccaTestata(t, b, overflow);
  EXPECT_DOUBLE_EQ(SpacchettaTestata(b, QString()).DataUltmMod, t.DataUltmMod);

  QByteArray vecchio = b;
  vecchio.replace(OffsetDataUltmModDoppia, 8, QByteArray(8, '\0'));
  const double letto = SpacchettaTestata(vecchio, QString()).DataUltmMod;
  EXPECT_EQ(letto, static_cast<double>(static_cast<float>(t.DataUltmMod)));
  EXPECT_GT(std::abs(letto - t.DataUltmMod) * 1440, 1.0);  // minutes lost by the single

  // A double that is not what the single was made from (another writer changed the
  // single) is ignored.
  QByteArray altro = b;
  qToLittleEndian<float>(45000.0f, altro.data() + OffsetDataUltmModSingola);
  EXPECT_EQ(SpacchettaTestata(altro, QString()).DataUltmMod, 45000.0);
}

TEST_F(ImmaginiRecordTest, HeaderTextOverflowsIntoTheChainExactlyPastTheRecord) {
  struct Caso {
    const char* nome;
    int extra;  // characters beyond the 4572 of the record
  };
  for (const Caso& c :
       {Caso{"entro il record", 0}, Caso{"un carattere oltre", 1}, Caso{"molti pezzi", 3000}}) {
    SCOPED_TRACE(c.nome);
    Rec_TestFatt2v t;
    t.NumDoc = 5;
    const int base = TestoImpaccatoTestata(t).size();
    t.sFattutaPa = QString(MaxTestoTestataInRecord - base + c.extra, QLatin1Char('z'));
    QByteArray b;
    QString overflow;
    ImpaccaTestata(t, b, overflow);
    EXPECT_EQ(t.LungStrDoc, MaxTestoTestataInRecord + c.extra);
    EXPECT_EQ(overflow.size(), c.extra);
    std::int32_t primo = 0;
    ASSERT_TRUE(ScriviTestoCatenaOpz(primo, 5, 0, NomeFileStringheDoc(test::DocArchivio(), false), overflow));
    EXPECT_EQ(primo > 0, c.extra > 0);
    qToLittleEndian<qint32>(primo, b.data() + OffsetRecInzTestata);
    const Rec_TestFatt2v letta = SpacchettaTestata(b, NomeFileStringheDoc(test::DocArchivio(), false));
    EXPECT_EQ(letta.sFattutaPa, t.sFattutaPa);
  }
  EXPECT_TRUE(porta().messaggi.empty());
}

// The text fields of a header by their place in its packed text, as the layout orders them.
std::vector<QString*> CampiInOrdine(Rec_TestFatt2v& t) {
  std::vector<QString*> c = {&t.DestFattNom1, &t.DestFattNom2, &t.DestMercNom, &t.DestFattInd,
                             &t.DestFattCit,  &t.DestMercInd,  &t.DestMercCit, &t.TipoIncasso,
                             &t.Prov,         &t.Cap,          &t.Zona,        &t.NomeDoc,
                             &t.ALFN_FATT2,   &t.PartitaIva,   &t.CodiceFisc,  &t.sRegPnotaDoc2,
                             &t.sScadDoc};
  for (int n = 1; n <= 33; ++n) {
    c.push_back(&t.DOMANDE3[n]);
    c.push_back(&t.RISPOSTE3[n]);
  }
  c.insert(c.end(), {&t.nf_Xml, &t.sDati_SdI, &t.sVuotiDoc});
  return c;
}

// Unpacking a few texts of a stored header gives each of them, and every number, as the whole
// unpacking does, and leaves the other texts empty: a text in one slice or across several, an
// old header whose marker stands where the file name would be, and one that goes on in the
// strings file.
TEST_F(ImmaginiRecordTest, AFewTextsOfAHeaderAreUnpackedAsTheWholeHeaderGivesThem) {
  struct Caso {
    const char* nome;
    void (*prepara)(Rec_TestFatt2v&);
  };
  const Caso casi[] = {
      {"riferimento", [](Rec_TestFatt2v&) {}},
      {"testo su più fette",
       [](Rec_TestFatt2v& t) {
         for (int n = 1; n <= 33; ++n) t.RISPOSTE3[n] = QString(40, QChar(u'a' + n % 26));
         t.sDati_SdI = QStringLiteral("  TD01|x  ");
       }},
      {"marcatore al posto del file",
       [](Rec_TestFatt2v& t) { t.nf_Xml = MarcatoreTestoTestata; }},
      {"testo vuoto", [](Rec_TestFatt2v& t) { t = Rec_TestFatt2v(); }},
      {"catena",
       [](Rec_TestFatt2v& t) {
         for (int n = 1; n <= 33; ++n) t.DOMANDE3[n] = QString(150, QLatin1Char('q'));
       }},
  };
  CassaPrevidenza = 0;
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    Rec_TestFatt2v t = TestataDiRiferimento();
    c.prepara(t);
    QByteArray b;
    QString overflow;
    ImpaccaTestata(t, b, overflow);
    std::int32_t primo = 0;
    ASSERT_TRUE(ScriviTestoCatenaOpz(primo, t.NumDoc, 0, NomeFileStringheDoc(test::DocArchivio(), false), overflow));
    qToLittleEndian<qint32>(primo, b.data() + OffsetRecInzTestata);
    b.append(DimRecTestataDoc - b.size(), '\0');
    qToLittleEndian<qint32>(t.NumDoc, b.data() + OffsetNumDocFile);
    b[OffsetStato2] = 'N';
    FileStringheDoc stringhe(NomeFileStringheDoc(test::DocArchivio(), false), false);
    const FileRec_TestFatt2v intera = SpacchettaTestataFile(b, &stringhe);
    for (const std::vector<int>& chiesti :
         {std::vector<int>{0, 1, 12, 16, 83}, std::vector<int>{18, 84, 85}, std::vector<int>{}}) {
      CampiTestoTestata campi;
      for (const int k : chiesti) campi.set(static_cast<std::size_t>(k));
      FileRec_TestFatt2v parziale;
      SpacchettaTestataCampi(b.constData(), campi, &stringhe, parziale);
      Rec_TestFatt2v atteso = intera.REC;
      Rec_TestFatt2v avuto = parziale.REC;
      const std::vector<QString*> a = CampiInOrdine(atteso);
      const std::vector<QString*> v = CampiInOrdine(avuto);
      ASSERT_EQ(a.size(), std::size_t(NumCampiTestoTestata));
      const bool intero = std::string(c.nome) == "catena";  // unpacked whole
      for (int k = 0; k < NumCampiTestoTestata; ++k) {
        SCOPED_TRACE(k);
        if (intero || campi.test(static_cast<std::size_t>(k)))
          EXPECT_EQ(*v[k], *a[k]);
        else
          EXPECT_TRUE(v[k]->isEmpty());
        *v[k] = *a[k];
      }
      avuto.sFattutaPa = atteso.sFattutaPa;
      EXPECT_EQ(parziale.NumDoc, intera.NumDoc);
      EXPECT_EQ(parziale.Stato2, intera.Stato2);
      EXPECT_EQ(test::ImmagineTestata(avuto), test::ImmagineTestata(atteso));
    }
    stringhe.Chiudi();
  }
}

// Rewriting a chain reuses its records; a shorter text ends at the reused record; a text
// beyond 255 pieces is cut; a blank text frees the link.
TEST_F(ImmaginiRecordTest, ChainRewritesReuseRecordsAndKeepTheirLimits) {
  const QString str = NomeFileStringheDoc(test::DocArchivio(), false);
  std::int32_t primo = 0;
  ASSERT_TRUE(ScriviTestoCatena(primo, 9, 2, str, QString(3 * LungPezzoCatena, QLatin1Char('a'))));
  EXPECT_EQ(primo, 1);
  const qint64 dimensione = QFile(str).size();
  ASSERT_TRUE(ScriviTestoCatena(primo, 9, 2, str, QStringLiteral("corto")));
  EXPECT_EQ(primo, 1);
  EXPECT_EQ(QFile(str).size(), dimensione);
  EXPECT_EQ(LeggiTestoCatena(primo, 9, 2, str), QStringLiteral("corto"));

  ASSERT_TRUE(ScriviTestoCatena(primo, 9, 2, str, QString(30000, QLatin1Char('b'))));
  EXPECT_EQ(LeggiTestoCatena(primo, 9, 2, str).size(), MaxPezziCatena * LungPezzoCatena);

  ASSERT_TRUE(ScriviTestoCatenaOpz(primo, 9, 2, str, QStringLiteral("   ")));
  EXPECT_EQ(primo, 0);
  EXPECT_TRUE(porta().messaggi.empty());
}

// A row copied from another document carries that document's chain: saving it must not
// write over the other document's text.
TEST_F(ImmaginiRecordTest, ChainOfAnotherOwnerIsNeverOverwritten) {
  const QString str = NomeFileStringheDoc(test::DocArchivio(), false);
  std::int32_t altrui = 0;
  ASSERT_TRUE(ScriviTestoCatena(altrui, 7, 1, str, QStringLiteral("testo del documento 7")));
  std::int32_t mio = altrui;
  ASSERT_TRUE(ScriviTestoCatena(mio, 8, 1, str, QStringLiteral("testo del documento 8")));
  EXPECT_NE(mio, altrui);
  EXPECT_EQ(LeggiTestoCatena(altrui, 7, 1, str), QStringLiteral("testo del documento 7"));
  EXPECT_EQ(LeggiTestoCatena(mio, 8, 1, str), QStringLiteral("testo del documento 8"));
}

// Damaged strings and row records: every read ends, keeps what is sound and says so.
TEST_F(ImmaginiRecordTest, DamagedChainsAndLengthsAreReadSafelyAndReported) {
  const QString str = NomeFileStringheDoc(test::DocArchivio(), false);
  auto record = [](std::int32_t link, int pezzo, int lunghezza, char c) {
    QByteArray b(DimRecStringheDoc, '\0');
    qToLittleEndian<qint32>(link, b.data());
    qToLittleEndian<qint32>(4, b.data() + 4);
    b[12] = static_cast<char>(pezzo);
    b[13] = static_cast<char>(lunghezza);
    for (int i = 0; i < 86; ++i) b[14 + i] = c;
    return b;
  };
  struct Caso {
    const char* nome;
    QByteArray file;  // records 1.. after the zero record
    QString atteso;
  };
  const QString a86(86, QLatin1Char('a'));
  const std::vector<Caso> casi = {
      {"catena ad anello", record(2, 1, 86, 'a') + record(1, 2, 3, 'b'),
       a86 + QStringLiteral("bbb")},
      {"record che punta a se stesso", record(1, 1, 2, 'a'), QStringLiteral("aa")},
      {"lunghezza oltre il campo", record(99999999, 1, 250, 'a'), a86},
      {"collegamento oltre la fine", record(77, 1, 2, 'a'), QStringLiteral("aa")},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    porta().messaggi.clear();
    UltimoErrore.clear();  // the same error is otherwise not shown twice within 3 seconds
    ASSERT_TRUE(platform::SalvaFileIntero(str, QByteArray(DimRecStringheDoc, '\0') + c.file));
    EXPECT_EQ(LeggiTestoCatena(1, 4, 0, str), c.atteso);
    ASSERT_EQ(porta().messaggi.size(), 1u);
    EXPECT_TRUE(
        porta().messaggi[0].testo.contains(QStringLiteral("Nella lettura dei dati del doc n. 4")));
    // A caller that asks to know is told instead, and reports the damage its own way.
    porta().messaggi.clear();
    UltimoErrore.clear();
    bool danneggiata = false;
    EXPECT_EQ(LeggiTestoCatena(1, 4, 0, str, &danneggiata), c.atteso);
    EXPECT_TRUE(danneggiata);
    EXPECT_TRUE(porta().messaggi.empty());
  }
  // A sound chain leaves the flag alone; a strings file that cannot be opened sets it.
  bool danneggiata = false;
  ASSERT_TRUE(platform::SalvaFileIntero(
      str, QByteArray(DimRecStringheDoc, '\0') + record(99999999, 1, 2, 'a')));
  EXPECT_EQ(LeggiTestoCatena(1, 4, 0, str, &danneggiata), QStringLiteral("aa"));
  EXPECT_FALSE(danneggiata);
  ASSERT_TRUE(QFile::remove(str));
  ASSERT_TRUE(QDir().mkpath(str));
  EXPECT_EQ(LeggiTestoCatena(1, 4, 0, str, &danneggiata), QString());
  EXPECT_TRUE(danneggiata);
  EXPECT_TRUE(porta().messaggi.empty());

  // A row whose length byte exceeds its field keeps the first 162 characters and drops
  // its chain (whose link cannot be trusted).
  Rec_DettFatt2v r;
  r.DSCR = QString(200, QLatin1Char('d'));
  QByteArray b;
  QString overflow;
  ImpaccaRiga(r, b, overflow);
  b[117] = static_cast<char>(250);
  qToLittleEndian<qint32>(1, b.data() + OffsetRecInzRiga);
  const Rec_DettFatt2v letta = SpacchettaRiga(b, 4, 1, str);
  EXPECT_EQ(letta.DSCR, QString(160, QLatin1Char('d')));
}

}  // namespace
}  // namespace qo
