// The FILCONAD writer: fields formatted by their layout rows (values worked out by hand from
// the rules of the format), and the file of a document built in the test, read back by a
// reader that cuts each line at the layout's widths.

#include "exchange/filconad/filconad_writer.h"
#include "document_output/filconad_list.h"
#include "document_output/filconad_settings.h"
#include "documents/store/document.h"
#include "exchange/filconad/filconad_layout.h"
#include "foundation/files/paths.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/windows/dialogs/input_window.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace qo {
namespace {

// Checks how the FILCONAD writer turns values and layout rows into fixed-width text, and how a
// whole document becomes a file of such records. WtRiga builds a layout row from cells parted by
// '|', and trailing cells may be left out. The first tests call the formatting functions directly.
// The later ones save a layout to disk in the fixture, run the export on a document and cut the
// resulting lines back into fields. The export reads global settings and the saved layout, so a
// layout changed in memory must be saved again before the next run.
RigaTracciato WtRiga(const QString& celle) {
  RigaTracciato r;
  const QStringList parti = celle.split(QLatin1Char('|'));
  for (int c = 0; c < NumColonneTracciato && c < parti.size(); ++c) r[c] = parti.at(c);
  return r;
}

// One formatting case. The place of a cell in riga decides its meaning: in "316|||13|N|2|3|0" the
// width is 13, the type N, the decimals 2, the alignment 3 (text at the right) and the fill "0".
// For type D the sixth cell is the date code and the eighth the separator. The field difettoso
// says whether the formatter must also report a defect, which it does while still returning a
// text.
struct WtCasoCampo {
  const char* nome;
  const char* valore;
  const char* riga;  // Nome|Pos|Pos|Lunghezza|Tipo|Arr|Allinea|Riempi|Default|Prefisso|Suffisso
  int opzione;
  const char* atteso;
  bool difettoso;
};

// Uses the common test environment because the formatting depends on a global setting, the
// thousands separator.
class ScritturaFilconadTest : public test::AmbienteTest {};

// The option changes how a number is written: 1234,5 with two decimals is 1234.50 for option 2,
// 1.234,50 for option 0 and 123450 for option 3, then filled to 13 characters. A text too long for
// its field is cut without a report, while a cut number is reported, since losing digits changes
// its value. A minus sign behind zeros, as in 00-5.00, is reported too; behind blanks it is
// accepted.
TEST_F(ScritturaFilconadTest, FieldsFormattedByTheirRows) {
  SeparatoreMigliaia = 0;  // "."
  // Some results depend on the order of the steps. Prefix and suffix go on before the fill, so 7
  // becomes <7> and then 000<7>. Centring two characters in five leaves three to fill, one on the
  // left and two on the right. A date that does not exist gives the ten characters **Errore**,
  // which a field of six cuts to **Erro.
  const WtCasoCampo casi[] = {
      {"total option 2", "1234,5", "316|||13|N|2|3|0", 2, "0000001234.50", false},
      {"total option 0 with thousands", "1234,5", "316|||13|N|2|3|0", 0, "000001.234,50", false},
      {"total option 3", "1234,5", "316|||13|N|2|3|0", 3, "0000000123450", false},
      {"zero total", "0", "316|||13|N|2|3|0", 2, "0000000000000", false},
      {"right with fill", "AB", "x|||5|A||3|*", 0, "***AB", false},
      {"left with fill", "AB", "x|||5|A||1|*", 0, "AB***", false},
      {"centred odd on the right", "AB", "x|||5|A||2|*", 0, "*AB**", false},
      {"blank alignment", "AB", "x|||5|A", 0, "   AB", false},
      {"alignment outside 1..3 pads as default", "AB", "x|||5|A||9|*", 0, "   AB", false},
      {"filler of ten blanks", "", "300|||10|A||3", 0, "          ", false},
      {"not used", "ABC", "x|||4|NO", 0, "    ", false},
      {"no width takes no room", "ABC", "x|||0|A", 0, "", false},
      {"width no number", "ABC", "x|||abc|A", 0, "", false},
      {"cut to the width", "123456789012345678901234567890XYZ", "04|||30|A||1", 0,
       "123456789012345678901234567890", false},
      {"prefix and suffix", "7", "x|||6|A||3|0||<|>", 0, "000<7>", false},
      {"date code 6", "30/05/2021", "304|||6|D|6", 0, "210530", false},
      {"date with separator", "30/05/2021", "x|||10|D|3||-", 0, "30-05-2021", false},
      {"no date", "31/02/2021", "304|||6|D|6", 0, "**Erro", false},
      {"upper case", "abc", "x|||3|A|1", 0, "ABC", false},
      {"three decimals", "2,25", "07|||9|N|3|3|0", 2, "00002.250", false},
      {"plain number without decimals column", "12", "302|||5|N||3|0", 0, "00012", false},
      {"number wider than its field", "123456", "302|||5|N||3|0", 0, "12345", true},
      {"decimals beyond the width", "1234,5", "x|||6|N|2|3|0", 2, "1234.5", true},
      {"negative padded with zeros", "-5", "06|||7|N|2|3|0", 2, "00-5.00", true},
      {"negative padded with blanks", "-5", "x|||7|N|2|3", 2, "  -5.00", false},
      {"negative on the left", "-5", "x|||7|N|2|1|0", 2, "-5.0000", false},
  };
  for (const WtCasoCampo& c : casi) {
    SCOPED_TRACE(c.nome);
    // Declared inside the loop so that the defect reported by one case cannot be taken for a
    // defect of the next.
    QString difetto;
    EXPECT_EQ(FormattaCampoFilconad(QString::fromUtf8(c.valore), WtRiga(QString::fromUtf8(c.riga)),
                                    c.opzione, &difetto),
              QString::fromUtf8(c.atteso));
    // Compares just the presence of a report, not its wording; the text is printed when the check
    // fails.
    EXPECT_EQ(!difetto.isEmpty(), c.difettoso) << difetto.toStdString();
  }
}

// Covers the helpers behind the fields without any padding, so that an error in a date code or a
// list choice can be told from an error in the width.
TEST_F(ScritturaFilconadTest, DateCodesAndCodeLists) {
  // The day is 30, which cannot be a month, so a swap of day and month shows at once. Codes 8 and
  // 9 put the day before the month after the year: 21.30.05 and 2021.30.05. Codes 0, 1 and 10 keep
  // the date as it came, slashes included.
  const struct {
    int codice;
    const char* atteso;
  } date[] = {{0, "30/05/2021"}, {1, "30/05/2021"}, {2, "30.05.21"},   {3, "30.05.2021"},
              {4, "05.30.21"},   {5, "05.30.2021"}, {6, "21.05.30"},   {7, "2021.05.30"},
              {8, "21.30.05"},   {9, "2021.30.05"}, {10, "30/05/2021"}};
  // The blanks around the date must be ignored, and of the separator ".x" just the first character
  // may be used.
  for (const auto& d : date)
    EXPECT_EQ(TrasformaData(QStringLiteral(" 30/05/2021 "), d.codice, QStringLiteral(".x")),
              QString::fromLatin1(d.atteso))
        << d.codice;
  // An empty separator joins the parts, giving 210530 for code 6.
  EXPECT_EQ(TrasformaData(QStringLiteral("30/05/2021"), 6, QString()), QStringLiteral("210530"));
  // An empty date stays empty and is not an error, unlike a text that is no date.
  EXPECT_EQ(TrasformaData(QString(), 6, QString()), QString());
  EXPECT_EQ(TrasformaData(QStringLiteral("nessuna"), 1, QString()), QStringLiteral("**Errore**"));

  // The first flag picks the first entry and wins over the second flag, which picks the second
  // entry; with both off the third is taken.
  EXPECT_EQ(ScegliValoreLista(true, true, QStringLiteral("2,6,1")), QStringLiteral("2"));
  EXPECT_EQ(ScegliValoreLista(false, true, QStringLiteral("2,6,1")), QStringLiteral("6"));
  EXPECT_EQ(ScegliValoreLista(false, false, QStringLiteral("2,6,1")), QStringLiteral("1"));
  // An entry that is empty or absent gives one blank rather than an empty text: "1," has nothing
  // in second place, and "N,F" has no third.
  EXPECT_EQ(ScegliValoreLista(false, true, QStringLiteral("1,")), QStringLiteral(" "));
  EXPECT_EQ(ScegliValoreLista(false, false, QStringLiteral("N,F")), QStringLiteral(" "));

  SeparatoreMigliaia = 0;
  // The value is regrouped and filled with zeros up to the decimals asked for, so 1234,5 with two
  // becomes 1.234,50. With nine decimals the text comes back unchanged.
  EXPECT_EQ(FormattaDecimali(QStringLiteral("1234,5"), 2), QStringLiteral("1.234,50"));
  EXPECT_EQ(FormattaDecimali(QStringLiteral("2,5"), 5), QStringLiteral("2,50000"));
  EXPECT_EQ(FormattaDecimali(QStringLiteral("2,5"), 7), QStringLiteral("2,5000000"));
  // Zero gives an empty text. This agrees with the zero total above, which comes out as fill alone
  // with no decimal point.
  EXPECT_EQ(FormattaDecimali(QStringLiteral("0"), 2), QString());
  EXPECT_EQ(FormattaDecimali(QStringLiteral("2,5"), 9), QStringLiteral("2,5"));
}

// --- The file of a document.

// Cuts a line at the widths; the rest of the line, if any, as a last piece.
QStringList WtCampi(const QString& riga, std::initializer_list<int> larghezze) {
  QStringList campi;
  int p = 0;
  for (int l : larghezze) {
    campi << riga.mid(p, l);
    p += l;
  }
  // A record longer than the layout yields one piece more than expected, so comparing the lists
  // fails instead of overlooking the surplus.
  if (p < riga.size()) campi << riga.mid(p);
  return campi;
}

// Prepares a document of two delivery notes and a three-part layout for type 101. Tests change
// doc, t or the global settings and then call the export.
class DocumentoFilconadTest : public test::AmbienteTest {
 protected:
  // The base set-up comes first because the paths used here belong to its environment, and the
  // archive folder is made before the list and the layout are saved.
  void SetUp() override {
    AmbienteTest::SetUp();
    SeparatoreMigliaia = 0;
    ASSERT_TRUE(QDir().mkpath(CartellaArchivi()));
    uscita = Percorso(QStringLiteral("uscita"));  // made by the writer
    UltimaCartellaUscitaDoc = uscita;
    TipoTracciatoFilconad = 101;
    // Gives type 101 a name. The list has one entry, so type 102 stays without a name, and the
    // test of refused types relies on that.
    ASSERT_TRUE(SalvaListaNfPfc({QStringLiteral("Prova")}));

    // Numbers are written with a decimal point and no thousands separator, as in 0000001234.50.
    t.OpzioneNumerici = 2;
    t.TestataOk = t.DettaglioOk = t.TotaliOk = true;
    // The header widths are 2, 5, 6, 20, 15 and 1. The tests cut the lines by these numbers, so a
    // change here must be repeated there.
    t.Testata = {WtRiga(QStringLiteral("301  Tipo Record|||2|A")),
                 WtRiga(QStringLiteral("302  Numero Progressivo|||5|N||3|0")),
                 WtRiga(QStringLiteral("305  Rif. Numero DdT|||6|A||3|0")),
                 WtRiga(QStringLiteral("306  Rif. Data DdT (AAMMGG)|||20|A||1")),
                 WtRiga(QStringLiteral("311  Codice Punto Vendita|||15|A||1")),
                 WtRiga(QStringLiteral("313  Tipo doc.|||1|A||||N,F"))};
    t.Dettaglio = {WtRiga(QStringLiteral("01  Tipo Record|||2|A")),
                   WtRiga(QStringLiteral("02  Numero Progressivo|||5|N||3|0")),
                   WtRiga(QStringLiteral("04  Descrizione Articolo|||10|A||1")),
                   WtRiga(QStringLiteral("06  Quantità|||7|N|2|3|0")),
                   WtRiga(QStringLiteral("07  Prezzo Scontato|||9|N|3|3|0")),
                   WtRiga(QStringLiteral("12  Tipo Movimento|||1|A||||2,6,1"))};
    // The record type "09" comes from the default cell, whereas header and detail leave theirs
    // empty and get "01" and "02" from the writer.
    t.Totali = {WtRiga(QStringLiteral("301  Tipo Record|||2|A||||09")),
                WtRiga(QStringLiteral("316  Totale Documento|||13|N|2|3|0"))};
    ASSERT_TRUE(SalvaTracciatoPfc(NomeFileTracciato(101), t));

    doc.Tipo = 1;
    Rec_TestFatt2v& te = doc.Testata.REC;
    te.NUM_FATT = 7;
    te.DGG = 10;
    te.DMM = 3;
    te.DAA = 2023;
    // The shop code used for a header whose reference row names none, as with delivery note 15.
    te.RISPOSTE3[6] = QStringLiteral("PV9");
    te.TOT_FATTURA = 1234.5;
    // A row with a delivery note text and no article code is a reference: it opens a new header
    // record and produces no detail record of its own.
    RigaDoc(QStringLiteral("DDT N. 15 DEL 02/03/2023"), QString(), 0, 0, 0);
    RigaDoc(QStringLiteral("Mele"), QStringLiteral("ART1"), 3, 2.5, 10);
    RigaDoc(QStringLiteral("Pere"), QStringLiteral("ART2"), 2, 4, 0);
    RigaDoc(QStringLiteral("DDT N. 16 DEL 05/03/2023 PV 104"), QString(), 0, 0, 0);
    RigaDoc(QStringLiteral("Uva"), QStringLiteral("ART3"), 1, 10, 0);
  }
  // Appends a row to the document, so the order of the calls is the order of the records in the
  // file.
  void RigaDoc(const QString& descrizione, const QString& codice, double qta, double prezzo,
               double sconto) {
    Rec_DettFatt2v r;
    r.DSCR = descrizione;
    r.CodArt = codice;
    r.QTA1 = qta;
    r.PRZ = prezzo;
    r.SC1 = sconto;
    r.IVA3 = 4;
    doc.Righe.Accoda(r);
  }
  // Silent by default, so an export asks no question and a message left in porta() points to an
  // error.
  DatiScritturaFilconad Dati(const QString& parte = QStringLiteral("doc7")) const {
    DatiScritturaFilconad d;
    d.ParteNome = parte;
    d.Silenzioso = true;
    d.TipoTracciato = 101;
    return d;
  }
  // Reads a written file as Latin-1 and checks that its last line is closed by CR LF. That ending
  // leaves an empty piece after the split, which is dropped; an empty file gives an empty list.
  QStringList Righe(const QString& file) const {
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
    const QByteArray dati = f.readAll();
    EXPECT_TRUE(dati.isEmpty() || dati.endsWith("\r\n"));
    QStringList righe = QString::fromLatin1(dati).split(QStringLiteral("\r\n"));
    righe.removeLast();
    return righe;
  }
  QString File(const QString& nome) const { return uscita + QLatin1Char('/') + nome; }

  QString uscita;
  // Kept as a member so that a test can alter it and save it again; the export takes no layout
  // argument and works from the saved one.
  TracciatoFilconad t;
  Documento doc;
};

TEST_F(DocumentoFilconadTest, ReferenceRowsOpenHeaderRecords) {
  ASSERT_TRUE(EsportaFilconadDocumento(doc, Dati()));
  EXPECT_TRUE(porta().messaggi.empty());
  const QStringList righe = Righe(File(QStringLiteral("FILCONAD-101-doc7")));
  // Five document rows and two references make six records: header, two details, header, one
  // detail, total.
  ASSERT_EQ(righe.size(), 6);
  const auto testata = [](const QString& r) { return WtCampi(r, {2, 5, 6, 20, 15, 1}); };
  const auto dettaglio = [](const QString& r) { return WtCampi(r, {2, 5, 10, 7, 9, 1}); };
  EXPECT_EQ(testata(righe[0]),
            (QStringList{"01", "00001", "000015", "02/03/2023          ", "PV9            ", "F"}));
  // 2,50 less 10% = 2,250.
  EXPECT_EQ(dettaglio(righe[1]),
            (QStringList{"02", "00001", "Mele      ", "0003.00", "00002.250", "1"}));
  EXPECT_EQ(dettaglio(righe[2]),
            (QStringList{"02", "00001", "Pere      ", "0002.00", "00004.000", "1"}));
  // The second reference names PV 104, which replaces PV9 in the shop field. The text after "DEL"
  // goes whole into the date field, 17 characters and three blanks.
  EXPECT_EQ(testata(righe[3]),
            (QStringList{"01", "00002", "000016", "05/03/2023 PV 104   ", "104            ", "F"}));
  EXPECT_EQ(dettaglio(righe[4]),
            (QStringList{"02", "00002", "Uva       ", "0001.00", "00010.000", "1"}));
  EXPECT_EQ(WtCampi(righe[5], {2, 13}), (QStringList{"09", "0000001234.50"}));
}

// A document with no reference row still gets one header record, numbered 1, when the header is in
// use.
TEST_F(DocumentoFilconadTest, WithoutReferencesOneHeaderOrNone) {
  doc.Righe.Libera();
  RigaDoc(QStringLiteral("Mele"), QStringLiteral("ART1"), 0, 2.5, 0);
  RigaDoc(QStringLiteral("Nota senza articolo"), QString(), 1, 0, 0);
  ASSERT_TRUE(EsportaFilconadDocumento(doc, Dati()));
  QStringList righe = Righe(File(QStringLiteral("FILCONAD-101-doc7")));
  ASSERT_EQ(righe.size(), 4);
  EXPECT_EQ(righe[0].left(7), QStringLiteral("0100001"));
  EXPECT_EQ(righe[1].left(17), QStringLiteral("0200001Mele      "));
  // A row with no price is a gift row: "6"; a zero price is all fill.
  EXPECT_EQ(righe[2], QStringLiteral("0200001Nota senza0001.000000000006"));

  // With "only rows with a quantity" the zero row goes; with the header off, field 02 is 0.
  SoloRigheValorizzateOk = true;
  t.TestataOk = false;
  ASSERT_TRUE(SalvaTracciatoPfc(NomeFileTracciato(101), t));
  ASSERT_TRUE(EsportaFilconadDocumento(doc, Dati()));
  righe = Righe(File(QStringLiteral("FILCONAD-101-doc7")));
  // One detail and the total are left: the row with quantity 0 is dropped, and the row without an
  // article code stays because its quantity is 1.
  ASSERT_EQ(righe.size(), 2);
  EXPECT_EQ(righe[0].left(7), QStringLiteral("0200000"));
}

// Field 382 asks for the progressive number once per run while the header record is in use,
// for every record that holds it when it is off; the answer becomes the header counter.
TEST_F(DocumentoFilconadTest, ProgressiveNumberAskedOnRequest) {
  doc.Righe.Libera();
  RigaDoc(QStringLiteral("Mele"), QStringLiteral("ART1"), 1, 1, 0);
  RigaDoc(QStringLiteral("Pere"), QStringLiteral("ART2"), 1, 1, 0);
  t.Testata = {WtRiga(QStringLiteral("301  Tipo Record|||2|A")),
               WtRiga(QStringLiteral("382  N.Progressivo a richiesta|||5|N||3|0"))};
  t.Dettaglio = {WtRiga(QStringLiteral("01  Tipo Record|||2|A")),
                 WtRiga(QStringLiteral("382  N.Progressivo a richiesta|||5|N||3|0")),
                 WtRiga(QStringLiteral("02  Numero Progressivo|||5|N||3|0"))};
  // Without the total, the file holds just the records that show the progressive number.
  t.TotaliOk = false;
  int domande = 0;
  porta().gestori[QStringLiteral("TFormLeggiStr")] = [&domande](QDialog& d) {
    ++domande;
    EXPECT_EQ(static_cast<TFormLeggiStr&>(d).Label1->text(), QStringLiteral("Numero Progressivo"));
    // The answers are 42, 43 and so on, so the file shows which question supplied which number.
    static_cast<TFormLeggiStr&>(d).SpinEdit1->setValue(41 + domande);
    d.accept();
  };
  ASSERT_TRUE(SalvaTracciatoPfc(NomeFileTracciato(101), t));
  ASSERT_TRUE(EsportaFilconadDocumento(doc, Dati()));
  EXPECT_EQ(domande, 1);
  // In the detail records the requested number and field 02 are both 00042, which shows that the
  // answer has replaced the header counter.
  EXPECT_EQ(Righe(File(QStringLiteral("FILCONAD-101-doc7"))),
            (QStringList{"0100042", "020004200042", "020004200042"}));

  t.TestataOk = false;
  ASSERT_TRUE(SalvaTracciatoPfc(NomeFileTracciato(101), t));
  // The handler holds a reference to this counter, so setting it to zero makes the answers start
  // from 42 again.
  domande = 0;
  ASSERT_TRUE(EsportaFilconadDocumento(doc, Dati()));
  EXPECT_EQ(domande, 2);
  EXPECT_EQ(Righe(File(QStringLiteral("FILCONAD-101-doc7"))),
            (QStringList{"020004200042", "020004300043"}));
}

// One file for every document: each document is appended, its header counter from 1.
TEST_F(DocumentoFilconadTest, OneFileForAllDocumentsAppends) {
  // With a single file the document part is left out of the name: FILCONAD-101, here with the .txt
  // extension.
  FilconadUnicoOk = true;
  EstensioneTxtFilconadOk = true;
  ASSERT_TRUE(EsportaFilconadDocumento(doc, Dati()));
  ASSERT_TRUE(EsportaFilconadDocumento(doc, Dati(QStringLiteral("altro"))));
  const QStringList righe = Righe(File(QStringLiteral("FILCONAD-101.txt")));
  ASSERT_EQ(righe.size(), 12);
  EXPECT_EQ(righe[0].left(7), QStringLiteral("0100001"));
  EXPECT_EQ(righe[6].left(7), QStringLiteral("0100001"));
  EXPECT_EQ(righe[9].left(7), QStringLiteral("0100002"));
}

TEST_F(DocumentoFilconadTest, QuestionAndFinalMessage) {
  DatiScritturaFilconad d = Dati();
  d.Silenzioso = false;
  // Answer 2 refuses the question and answer 1 confirms it. A refusal makes the export return
  // false and leaves no file.
  porta().Rispondi(2);
  EXPECT_FALSE(EsportaFilconadDocumento(doc, d));
  EXPECT_FALSE(QFileInfo::exists(File(QStringLiteral("FILCONAD-101-doc7"))));
  porta().Rispondi(1);
  EXPECT_TRUE(EsportaFilconadDocumento(doc, d));
  // The refused question, the question asked again and the closing message; the refused run adds
  // no message of its own.
  ASSERT_EQ(porta().messaggi.size(), 3u);
  EXPECT_EQ(porta().messaggi[0].testo, QStringLiteral("Confermi esportazione su File \"") +
                                           File(QStringLiteral("FILCONAD-101-doc7")) +
                                           QStringLiteral("\""));
  EXPECT_TRUE(porta().messaggi[2].testo.contains(QStringLiteral("Fine scrittura su file")));
}

TEST_F(DocumentoFilconadTest, RefusedTypesAndLayoutsWriteNothing) {
  const QString file = File(QStringLiteral("FILCONAD-101-doc7"));
  // The cases with a null layout must stay first, because the others overwrite the saved layout
  // and nothing restores it between cases.
  const struct {
    const char* nome;
    int tipo;
    const char* contenutoLayout;  // null: the layout file as the fixture wrote it
    const char* messaggio;
  } casi[] = {
      {"type 100", 100, nullptr, "Tipo Tracciato Record errato (Tipo = 100)"},
      {"type without a name", 102, nullptr, "File Tracciato Record non definito (Tipo = 102)"},
      {"damaged layout", 101, "2\r\nzz\r\n", "Tracciato Record"},
      {"empty layout file", 101, "", "Tracciato Record"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    porta().messaggi.clear();
    AzzeraStatoMessaggi();  // the same error again within seconds is shown once
    if (c.contenutoLayout) {
      // The file object ends with this block, so the new content is flushed and closed before the
      // export reads it.
      QFile f(NomeFileTracciato(101));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      f.write(c.contenutoLayout);
    }
    DatiScritturaFilconad d = Dati();
    d.TipoTracciato = c.tipo;
    EXPECT_FALSE(EsportaFilconadDocumento(doc, d));
    EXPECT_FALSE(QFileInfo::exists(file));
    // Stops here when there is no message, since back() on an empty container is undefined.
    ASSERT_FALSE(porta().messaggi.empty());
    EXPECT_TRUE(porta().messaggi.back().testo.contains(QString::fromLatin1(c.messaggio)))
        << porta().messaggi.back().testo.toStdString();
  }
  // A layout file that is missing altogether.
  QFile::remove(NomeFileTracciato(101));
  porta().messaggi.clear();
  AzzeraStatoMessaggi();
  EXPECT_FALSE(EsportaFilconadDocumento(doc, Dati()));
  EXPECT_FALSE(QFileInfo::exists(file));
  ASSERT_EQ(porta().messaggi.size(), 1u);
}

// A value that would break its record: the document and the field are named, and the file
// keeps what it held.
TEST_F(DocumentoFilconadTest, FieldTooWideWritesNoRecord) {
  const QString file = File(QStringLiteral("FILCONAD-101-doc7"));
  ASSERT_TRUE(QDir().mkpath(uscita));
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("prima\r\n");
  }
  // With two decimals this takes 15 characters, 123456789012.00, in a field of 13. The total is
  // the last record, so the defect turns up after the other records have been formatted, and still
  // none may reach the file.
  doc.Testata.REC.TOT_FATTURA = 123456789012.0;
  EXPECT_FALSE(EsportaFilconadDocumento(doc, Dati()));
  ASSERT_EQ(porta().messaggi.size(), 1u);
  const QString testo = porta().messaggi[0].testo;
  EXPECT_TRUE(testo.contains(QStringLiteral(" del 10/03/2023"))) << testo.toStdString();
  EXPECT_TRUE(testo.contains(QStringLiteral("316  Totale Documento"))) << testo.toStdString();
  EXPECT_EQ(Righe(file), QStringList{QStringLiteral("prima")});
}

// A destination that cannot take the file (a folder holds its name): the error, and no file
// left behind under any name.
TEST_F(DocumentoFilconadTest, UnwritableDestinationLeavesNoFile) {
  ASSERT_TRUE(QDir().mkpath(File(QStringLiteral("FILCONAD-101-doc7"))));
  EXPECT_FALSE(EsportaFilconadDocumento(doc, Dati()));
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("Scrittura su ")));
  // Hidden files are listed too, so a temporary file left under a hidden name would be found. The
  // folder that blocks the name is not counted.
  EXPECT_TRUE(QDir(uscita).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

}  // namespace
}  // namespace qo
