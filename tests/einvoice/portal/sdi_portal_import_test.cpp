// The list of invoices downloaded from the tax agency's portal, read into the summary's list
// and the stored invoices: the portal file is written here from the column names the portal
// uses, and every expected value is worked out from those lines by hand.

#include "documents/store/document.h"
#include "documents/store/document_io.h"
#include "documents/store/store_files.h"
#include "documents/types/document_type_codes.h"
#include "einvoice/data/einvoice_data.h"
#include "einvoice/data/einvoice_document_data.h"
#include "einvoice/import/sdi_portal_data.h"
#include "einvoice/import/sdi_portal_engine.h"
#include "einvoice/import/sdi_portal_window.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "platform/external_programs.h"
#include "platform/radio_group.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QUrl>

#include <gtest/gtest.h>

namespace qo {
namespace {

// The header of the portal's export of issued invoices (its own column names).
const char* const kIntestazioneEmesse =
    "Tipo fattura;Tipo documento;Numero fattura / Documento;Data emissione;Sdi/file;"
    "Partita IVA cliente;Codice fiscale cliente;Denominazione cliente;"
    "Imponibile/Importo (totale in euro);Imposta (totale in euro);Fatture consegnate;"
    "Data consegna";

// Keeps the same three invoices in two places, the store and the summary's list, because an import
// must change both together. Row 0 of the list holds the column names, so invoices 12, 13 and 14
// are rows 1, 2 and 3.
class ImportazioneDatiSdiPortale : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    DirArchivi = Percorso("Archivi");
    DirScambio = Percorso("Scambio");
    for (const QString& d : {DirArchivi, DirScambio, DirTmp}) ASSERT_TRUE(QDir().mkpath(d));
    ModoRete = false;
    // With no allowance set, amounts are compared with the smallest tolerance, 0,1.
    AbbuonoMax = 0.0;
    // Invoices 12 (10/06/2024), 13 (11/06/2024, rejected before), 14 (12/06/2024, delivered
    // and imported before).
    struct Fattura {
      // The state goes into StatoFE: 0 is none, 1 "Scartata" and 3 "Consegnata", as in the
      // matching rows of the list.
      int numero, giorno, stato;
      const char* sdi;
    };
    for (const Fattura& f : {Fattura{12, 10, 0, ""}, Fattura{13, 11, 1, ""},
                             Fattura{14, 12, 3,
                                     "^1|FATTURA B2B|TD01|14|12/06/2024|01234567890|"
                                     "100,00|22,00|333|Si|13/06/2024||"}}) {
      Documento d;
      d.Tipo = TipoDocFattura;
      d.Anno = 2024;
      d.Numero = f.numero;
      Rec_TestFatt2v& t = d.Testata.REC;
      t.NumDoc = f.numero;
      t.NUM_FATT = f.numero;
      t.ALFN_FATT2 = QString::number(f.numero);
      t.DGG = f.giorno;
      t.DMM = 6;
      t.DAA = 2024;
      t.FatturaPaOk = true;
      t.StatoFE = static_cast<std::uint8_t>(f.stato);
      t.sDati_SdI = QString::fromLatin1(f.sdi);
      // The three files are named by type, year and book, not by number, so they are created empty
      // once, with the first invoice, and then serve the other two.
      if (f.numero == 12) {
        for (const char* est : {"KEY", "TST", "DTT"}) {
          QFile file(NomeFileDoc(d.Tipo, d.Anno, d.Bollettario, QString::fromLatin1(est), false));
          ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
      }
      ASSERT_TRUE(ScriviDocumento(d, true, true));
    }
    // The summary's list in its exchange-system layout (the columns the import uses).
    elenco_.righe = {{"Progr.", "Stato FE", "Data emissione (SdI)", "Numero (SdI)",
                      "Consegna (SdI)", "Data Cons (SdI)", "Tipo doc (SdI)", "Sdi/file (SdI)",
                      "Tipo fat (SdI)", "Identificativo (SdI)", "Imponibile (SdI)", "Imposta (SdI)",
                      "Data", "Fatt", "Imponibile", "Imposta", "Partita IVA", "Codice Fiscale",
                      "/B"}};
    // Invoice 12 has no state and empty exchange-system columns, so it counts as not imported yet;
    // its own date, number and amounts follow.
    elenco_.righe << QStringList{"12",
                                 "",
                                 "",
                                 "",
                                 "",
                                 "",
                                 "",
                                 "",
                                 "",
                                 "",
                                 "",
                                 "",
                                 "10/06/2024",
                                 "12",
                                 "100,00",
                                 "22,00",
                                 "01234567890",
                                 "01234567890",
                                 "A"};
    // Rejected, and without exchange-system data: the import has to replace the state as well. The
    // taxable amount 50,00 is the one that the portal's 50,20 is compared with.
    elenco_.righe << QStringList{"13",
                                 "Scartata",
                                 "",
                                 "",
                                 "",
                                 "",
                                 "",
                                 "",
                                 "",
                                 "",
                                 "",
                                 "",
                                 "11/06/2024",
                                 "13",
                                 "50,00",
                                 "11,00",
                                 "09876543210",
                                 "RSSMRA80A01H501U",
                                 "A"};
    // Already imported: its cells repeat the text stored with the invoice, so a later import can
    // keep, compare or overwrite them.
    elenco_.righe << QStringList{
        "14",     "Consegnata",  "12/06/2024",  "14",          "Si",    "13/06/2024", "TD01",
        "333",    "FATTURA B2B", "01234567890", "100,00",      "22,00", "12/06/2024", "14",
        "100,00", "22,00",       "01234567890", "01234567890", "A"};
    elenco_.tipoDocumento = TipoDocFattura;
  }

  // Writes the lines as a portal file, in UTF-8 and with CRLF after every line, and returns its
  // path. The check is an EXPECT because ASSERT cannot be used in a function that returns a value.
  QString ScriviPortale(const QString& nome, const QStringList& righe) {
    const QString percorso = DirScambio + u'/' + nome;
    QFile f(percorso);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(righe.join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
    return percorso;
  }

  // Reads the header again from the store, so the tests see what was saved. A missing document
  // fails the check and gives an empty header, and the test can go on.
  static Rec_TestFatt2v Testata(int n) {
    std::optional<Documento> d = LeggiDocumento(TipoDocFattura, 2024, 0, n);
    EXPECT_TRUE(d.has_value());
    return d ? d->Testata.REC : Rec_TestFatt2v();
  }

  ElencoFatturePec elenco_;
};

TEST(RigaPortaleSdi, CampiEValoriDaIntestazioneItalianaOEstera) {
  // Quotes and apostrophes go, blanks around each field go.
  EXPECT_EQ(CampiRigaPortaleSdi(QStringLiteral(" 'A' ;\"B C\"; D ")),
            QStringList({"A", "B C", "D"}));

  // The header is put in lower case first, as the column names are looked up in that form.
  const QStringList intestazione =
      CampiRigaPortaleSdi(QString::fromLatin1(kIntestazioneEmesse).toLower());
  // The values are found by column name and not by position. The first flag is false here, for an
  // Italian file; the foreign one below passes true.
  const ValoriPortaleSdi v = ValoriRigaPortaleSdi(
      intestazione,
      CampiRigaPortaleSdi(QStringLiteral("FATTURA B2B;TD01;'0012';10/06/2024;777;Non presente;"
                                         "RSSMRA80A01H501U;Rossi;100,00;22,00;Si;11/06/2024")),
      false, true);
  EXPECT_EQ(v.tipoFattura, "FATTURA B2B");
  EXPECT_EQ(v.tipoDocumento, "TD01");
  // The number is kept twice: as read, without its apostrophes, and without leading zeros for the
  // search in the list.
  EXPECT_EQ(v.numeroLetto, "0012");
  EXPECT_EQ(v.numero, "12");
  EXPECT_EQ(v.dataEmissione, "10/06/2024");
  EXPECT_EQ(v.sdiFile, "777");
  // "Non presente" in the VAT number: the tax code.
  EXPECT_EQ(v.identificativo, "RSSMRA80A01H501U");
  EXPECT_EQ(v.imponibile, "100,00");
  EXPECT_EQ(v.imposta, "22,00");
  EXPECT_EQ(v.consegnata, "Si");
  EXPECT_EQ(v.dataConsegna, "11/06/2024");

  // A file of foreign invoices: the country in the type, the state as delivered, no date.
  const QStringList estero = CampiRigaPortaleSdi(
      QStringLiteral("Tipo documento;Numero fattura;Data emissione;Paese cliente estero;"
                     "Identificativo cliente;Imponibile/Importo;Imposta;Stato;Data consegna")
          .toLower());
  const ValoriPortaleSdi e = ValoriRigaPortaleSdi(
      estero,
      CampiRigaPortaleSdi(
          QStringLiteral("TD01;5;01/07/2024;FR;FR123;200,00;0,00;Trasmessa;02/07/2024")),
      true, true);
  EXPECT_EQ(e.tipoFattura, "Estera, Paese FR");
  EXPECT_EQ(e.consegnata, "Trasmessa");
  // The line does carry 02/07/2024, but for a foreign invoice it is not taken as a delivery date.
  EXPECT_EQ(e.dataConsegna, "");
  EXPECT_EQ(e.identificativo, "FR123");

  // The stored text: "^1", the ten values and an empty twelfth field, each closed by "|".
  EXPECT_EQ(ComponiTestoDatiSdi(ValoriInOrdineSdi(v)),
            "^1|FATTURA B2B|TD01|12|10/06/2024|RSSMRA80A01H501U|100,00|22,00|777|Si|"
            "11/06/2024||");
}

// Both number and date must match, because a number alone may belong to another invoice. An empty
// number or date finds nothing, and -1 tells the caller so.
TEST_F(ImportazioneDatiSdiPortale, LaRigaSiTrovaPerNumeroSenzaZeriEData) {
  struct Caso {
    const char* numero;
    const char* data;
    int riga;
  };
  for (const Caso& c :
       {Caso{"0012", "10/06/2024", 1}, Caso{"12", "10/06/2024", 1},
        Caso{"0012", "11/06/2024", -1},  // the right number, another date
        Caso{"13", "11/06/2024", 2}, Caso{"", "11/06/2024", -1}, Caso{"13", "", -1}}) {
    ValoriPortaleSdi v;
    v.numeroLetto = QString::fromLatin1(c.numero);
    // The zeros are removed here by hand, as the reading of a portal line does: "0012" becomes
    // "12".
    v.numero = v.numeroLetto;
    while (v.numero.startsWith(u'0')) v.numero.remove(0, 1);
    v.dataEmissione = QString::fromLatin1(c.data);
    EXPECT_EQ(TrovaRigaDatiSdi(elenco_, v), c.riga) << c.numero << " " << c.data;
  }
}

TEST_F(ImportazioneDatiSdiPortale, IlFileAggiornaElencoEFattureEContaSoloQuelleSalvate) {
  // The five lines take a different path each: a first import, a rejected invoice, one already
  // delivered, one unknown to the list and one without a date.
  const QString file = ScriviPortale(
      QStringLiteral("emesse.csv"),
      {QString::fromLatin1(kIntestazioneEmesse),
       // 12: found by its number without zeros, new data, no state yet: state 5.
       QStringLiteral("FATTURA B2B;TD01;0012;10/06/2024;501;01234567890;01234567890;Alfa;"
                      "100,00;22,00;Si;11/06/2024"),
       // 13: rejected before: acquired now; its amounts differ from the summary's.
       QStringLiteral("FATTURA B2B;TD01;13;11/06/2024;502;09876543210;;Beta;50,20;11,00;Si;"
                      "12/06/2024"),
       // 14: delivered; new delivery date: the cells change, the state stays.
       QStringLiteral("FATTURA B2B;TD01;14;12/06/2024;333;01234567890;;Gamma;100,00;22,00;Si;"
                      "14/06/2024"),
       // Not in the summary.
       QStringLiteral("FATTURA B2B;TD01;99;12/06/2024;999;01234567890;;Delta;1,00;0,22;Si;"
                      "14/06/2024"),
       // No date.
       QStringLiteral("FATTURA B2B;TD01;15;;998;01234567890;;Eps;1,00;0,22;Si;")});
  // The default options update invoices imported before and report differences, which is why
  // invoice 14 is rewritten.
  OpzioniImportazioneSdi o;
  StatoImportazioneSdi s;
  ASSERT_TRUE(LeggiFileDatiSdi(file, elenco_, o, s));

  // Invoices 12, 13 and 14. The differing amount of 13 is reported but does not stop its update,
  // so one line can count both as updated and as an error.
  EXPECT_EQ(s.aggiornati, 3);
  // 99 not found; the line without a date: its missing date and "not found"; 13: a taxable
  // amount 0,20 apart, beyond the tolerance 0,1.
  EXPECT_EQ(s.errori, 4) << s.risultati.join('\n').toStdString();
  const QString testo = s.risultati.join('\n');
  EXPECT_TRUE(
      testo.contains("errore >>> Documento non trovato nel riepilogo   Doc.N. 99 del 12/06/2024 "
                     "Rif.=01234567890 Imponibile=1,00 IVA=0,22"));
  EXPECT_TRUE(testo.contains(
      "errore >>> Nei dati SDI non è stata letta la \"Data emissione\"   Doc.N. 15 del "));
  // The amounts are 50,00 and 50,20, and the message gives both as text with the number and name
  // of the field.
  EXPECT_TRUE(
      testo.contains("errore >>> Dato numerico diverso <6=Imponibile/Importo> [Tab=\"50,00\"] <> "
                     "[SdI=\"50,20\"]   Doc.N. 13 del 11/06/2024"));
  EXPECT_TRUE(testo.contains("Sono stati aggiornati i dati di 3 documenti"));
  EXPECT_TRUE(testo.contains("Segnalati 4 errori"));

  // State 5 appears in the list under this text.
  EXPECT_EQ(elenco_.Cella(1, "Stato FE"), "Acquisita dal SdI");
  EXPECT_EQ(elenco_.Cella(1, "Numero (SdI)"), "12");
  EXPECT_EQ(elenco_.Cella(2, "Stato FE"), "Acquisita dal SdI");
  // A delivered invoice keeps its state: going back to "Acquisita dal SdI" would lose what is
  // already known.
  EXPECT_EQ(elenco_.Cella(3, "Stato FE"), "Consegnata");
  EXPECT_EQ(elenco_.Cella(3, "Data Cons (SdI)"), "14/06/2024");

  const Rec_TestFatt2v t12 = Testata(12);
  EXPECT_EQ(t12.StatoFE, 5);
  // The twelve fields as stored: the number without zeros, and the file number 501 after the
  // amounts, although the portal has it before the customer.
  EXPECT_EQ(t12.sDati_SdI,
            "^1|FATTURA B2B|TD01|12|10/06/2024|01234567890|100,00|22,00|501|Si|11/06/2024||");
  EXPECT_EQ(Testata(13).StatoFE, 5);
  const Rec_TestFatt2v t14 = Testata(14);
  EXPECT_EQ(t14.StatoFE, 3);
  // Compared with the text stored in SetUp only the delivery date has changed, from 13/06 to
  // 14/06.
  EXPECT_EQ(t14.sDati_SdI,
            "^1|FATTURA B2B|TD01|14|12/06/2024|01234567890|100,00|22,00|333|Si|14/06/2024||");
}

TEST_F(ImportazioneDatiSdiPortale, ImportatiPrimaRestanoOSiConfrontano) {
  ValoriPortaleSdi v;
  v.tipoFattura = QStringLiteral("FATTURA B2B");
  v.tipoDocumento = QStringLiteral("TD04");  // differs
  v.numeroLetto = QStringLiteral("014");
  v.numero = QStringLiteral("14");
  v.dataEmissione = QStringLiteral("12/06/2024");
  v.identificativo = QStringLiteral("01234567890");
  v.imponibile = QStringLiteral("-100,00");  // differs as text; not as an amount
  v.imposta = QStringLiteral("22,00");
  v.sdiFile = QStringLiteral("333");
  v.consegnata = QStringLiteral("Si");
  v.dataConsegna = QStringLiteral("13/06/2024");
  // Kept to show at the end that neither pass touched the stored invoice.
  const QString prima = Testata(14).sDati_SdI;

  OpzioniImportazioneSdi o;
  // With updating off, an invoice imported before is left alone. With the reports off too, the
  // different document type passes in silence.
  o.aggiornaPrec = false;
  o.incongruenze = false;
  StatoImportazioneSdi s;
  ElaboraRigaDatiSdi(elenco_, v, o, s);
  EXPECT_EQ(s.errori, 0);
  EXPECT_EQ(s.aggiornati, 0);
  EXPECT_EQ(elenco_.Cella(3, "Tipo doc (SdI)"), "TD01");

  // Now the same line is compared with the stored data, still without writing: two messages, and
  // the count of updates stays 0.
  o.controllaPrec = true;
  o.incongruenze = true;
  ElaboraRigaDatiSdi(elenco_, v, o, s);
  EXPECT_EQ(s.aggiornati, 0);
  // The taxable amount is reported once, as different text. "-100,00" and "100,00" are equal as
  // amounts because the sign is ignored, so the message on numeric differences does not come.
  EXPECT_EQ(s.risultati,
            QStringList({"errore >>> Dato diverso <2=Tipo documento> [Tab=\"TD01\"] <> "
                         "[SdI=\"TD04\"]   Doc.N. 14 del 12/06/2024 Rif.=01234567890 "
                         "Imponibile=-100,00 IVA=22,00",
                         "errore >>> Dato diverso <6=Imponibile/Importo> [Tab=\"100,00\"] <> "
                         "[SdI=\"-100,00\"]   Doc.N. 14 del 12/06/2024 Rif.=01234567890 "
                         "Imponibile=-100,00 IVA=22,00"}));
  EXPECT_EQ(Testata(14).sDati_SdI, prima);
}

// Shows the limit on both sides. Without an allowance 0,10 passes and 0,20 does not; with
// AbbuonoMax at 0,5 a gap of 0,40 passes and 0,60 does not. An opposite sign makes no difference.
TEST(ConfrontoImportiSdi, TolleranzaDellAbbuono) {
  struct Caso {
    double abbuono;
    const char* tabella;
    const char* sdi;
    bool diverso;
  };
  for (const Caso& c : {Caso{0.0, "100,00", "-100,00", false}, Caso{0.0, "100,00", "100,20", true},
                        Caso{0.0, "100,00", "100,10", false}, Caso{0.5, "100,00", "100,40", false},
                        Caso{0.5, "100,00", "100,60", true}}) {
    AbbuonoMax = c.abbuono;
    ElencoFatturePec e;
    // The row already has an exchange-system number, so it counts as imported before.
    e.righe = {{"Progr.", "Data", "Fatt", "Stato FE", "Numero (SdI)", "Imponibile", "Imposta",
                "Partita IVA"},
               {"1", "01/01/2024", "1", "Consegnata", "1", c.tabella, "0,00", "X"}};
    ValoriPortaleSdi v;
    v.numero = v.numeroLetto = QStringLiteral("1");
    v.dataEmissione = QStringLiteral("01/01/2024");
    v.identificativo = QStringLiteral("X");
    v.imponibile = QString::fromLatin1(c.sdi);
    v.imposta = QStringLiteral("0,00");
    OpzioniImportazioneSdi o;
    // Nothing is written with updating off, so the comparison can run without a store.
    o.aggiornaPrec = false;
    StatoImportazioneSdi s;
    ElaboraRigaDatiSdi(e, v, o, s);
    EXPECT_EQ(s.errori, c.diverso ? 1 : 0) << c.tabella << " " << c.sdi << " " << c.abbuono;
  }
  // The allowance is global and this test has no fixture to reset it, so it is put back by hand.
  AbbuonoMax = 0.0;
}

// A document that is not saved (here: not in the store) is not counted, and its row keeps
// what it held.
TEST_F(ImportazioneDatiSdiPortale, UnDocumentoNonSalvatoNonContaENonCambiaLaRiga) {
  // Row 4 has a number and date that the line will match, but no invoice 40 was written to the
  // store: the search succeeds and the save fails.
  elenco_.righe << QStringList{"40", "", "",           "",   "",     "",     "",  "", "", "",
                               "",   "", "20/06/2024", "40", "1,00", "0,22", "X", "", "A"};
  ValoriPortaleSdi v;
  v.numero = v.numeroLetto = QStringLiteral("40");
  v.dataEmissione = QStringLiteral("20/06/2024");
  v.sdiFile = QStringLiteral("700");
  OpzioniImportazioneSdi o;
  o.incongruenze = false;
  StatoImportazioneSdi s;
  ElaboraRigaDatiSdi(elenco_, v, o, s);
  EXPECT_EQ(s.aggiornati, 0);
  // The cells are filled only once the document is saved; otherwise the list would show data that
  // the store does not hold.
  EXPECT_EQ(elenco_.Cella(4, "Sdi/file (SdI)"), "");
  EXPECT_EQ(elenco_.Cella(4, "Stato FE"), "");
  // The closing message is made from the two counts, updates first and errors second, with its own
  // wording for none and for one.
  EXPECT_EQ(EsitoImportazioneDatiSdi(0, 0), "Nessun documento Importato o Aggiornato");
  EXPECT_EQ(EsitoImportazioneDatiSdi(1, 1), "Aggiornato un solo documento\nSegnalato un errore");
}

TEST_F(ImportazioneDatiSdiPortale, FileMancanteSiDice) {
  OpzioniImportazioneSdi o;
  StatoImportazioneSdi s;
  // A missing file gives false and a message with its path; the list is not read any further.
  EXPECT_FALSE(LeggiFileDatiSdi(DirScambio + "/manca.csv", elenco_, o, s));
  EXPECT_TRUE(porta().testiMostrati().join('\n').contains("File [" + DirScambio +
                                                          "/manca.csv] non trovato"));
}

// The window from an empty data folder: the defaults, the help page first, then the file
// chosen, the results, the question about deleting it (answered no: the file stays).
TEST_F(ImportazioneDatiSdiPortale, LaFinestraDaCartellaVuotaImportaEChiedePrimaDiCancellare) {
  ImpostaDefaultInstallazione();
  const QString file = ScriviPortale(
      QStringLiteral("emesse.csv"),
      {QString::fromLatin1(kIntestazioneEmesse),
       QStringLiteral("FATTURA B2B;TD01;12;10/06/2024;501;01234567890;;Alfa;100,00;22,00;Si;"
                      "11/06/2024")});
  // The file and the answer are queued before the window opens, because they are asked for while
  // the import button is being handled.
  porta().fileScelti.push_back(file);
  porta().Rispondi(2);  // "No": keep the file
  // Declared outside the handler, since the window and its controls are gone when the results are
  // checked.
  QString risultati;
  bool aiutoPrima = false;
  porta().gestori["TFormDati_Sdi"] = [&](QDialog& d) {
    auto& f = static_cast<TFormDati_Sdi&>(d);
    // Just noted here and checked at the end, before other clicks can change the page.
    aiutoPrima = f.PageControl1->currentWidget() == f.TabHelp;
    EXPECT_TRUE(f.CheckBox_AggPrec->isChecked());
    // Comparing with earlier data makes sense only when that data is not overwritten, so this box
    // stays hidden while updating is ticked and comes up when it is not.
    EXPECT_TRUE(f.CheckBox_ContrPrec->isHidden());
    EXPECT_TRUE(f.CheckBox_Incongruenze->isChecked());
    EXPECT_EQ(f.Edit2->text(), "");
    f.CheckBox_AggPrec->setChecked(false);
    EXPECT_FALSE(f.CheckBox_ContrPrec->isHidden());
    // Ticked again, so that the import below runs with the default options.
    f.CheckBox_AggPrec->setChecked(true);
    // With this choice the window asks what to do with the file after the import, and the answer
    // queued above keeps it.
    f.RadioGroup3->ImpostaItemIndex(2);
    // The click chooses the file, imports it and puts the question, all before it returns, so the
    // results can be read on the next line.
    test::Clicca(f, "BitBtn1");
    risultati = f.Memo_Risultati->toPlainText();
    f.accept();
  };
  // A copy, because the import writes the new cells into the list it is given.
  QList<QStringList> elenco = elenco_.righe;
  EXPECT_TRUE(ImportaDatiSdiPortale(elenco, TipoDocFattura));
  EXPECT_TRUE(aiutoPrima);
  EXPECT_EQ(DatiSdiOpzione, 1);
  EXPECT_TRUE(risultati.startsWith(">>> Inizio importazione Dati SdI <<<"));
  EXPECT_TRUE(risultati.endsWith(">>> Fine importazione Dati SdI <<<"));
  EXPECT_TRUE(porta().testiMostrati().join('\n').contains("Aggiornato un solo documento"));
  EXPECT_TRUE(QFile::exists(file));
  // Row 1, column 1 is the state of invoice 12: the caller's list is updated as well as the store.
  EXPECT_EQ(elenco[1][1], "Acquisita dal SdI");
  EXPECT_EQ(Testata(12).StatoFE, 5);
}

// The parameters are stored by "Salva Parametri"; the default folder is the exchange folder;
// the portal's page opens in the browser.
TEST_F(ImportazioneDatiSdiPortale, ParametriCartellaESitoDellAgenzia) {
  QStringList aperti;
  // Catches the address that the window would open, so no browser starts during the test.
  platform::ImpostaApriConProgrammaAssociato([&aperti](const QUrl& u) {
    aperti << u.toString();
    return true;
  });
  // At this value the window starts from the parameters; in the test before, with the installation
  // defaults, it started from the help page.
  DatiSdiOpzione = 4;  // the help page no longer comes first
  porta().cartelleScelte.push_back(DirScambio + QStringLiteral("/scelta"));
  porta().gestori["TFormDati_Sdi"] = [&](QDialog& d) {
    auto& f = static_cast<TFormDati_Sdi&>(d);
    EXPECT_EQ(f.PageControl1->currentWidget(), f.TabParametri);
    test::Clicca(f, "JvXPButton5");
    // This button puts the exchange folder into the field, which is the default one.
    EXPECT_EQ(f.Edit2->text(), DirScambio);
    // This one asks for a folder and takes the one queued above in place of the default.
    test::Clicca(f, "Button2");
    EXPECT_EQ(f.Edit2->text(), DirScambio + QStringLiteral("/scelta"));
    f.CheckBox_Incongruenze->setChecked(false);
    f.RadioGroup3->ImpostaItemIndex(3);
    // Saving the parameters is separate from importing: they are kept although the window is then
    // left with reject and the call returns false.
    test::Clicca(f, "Button_SavPar");
    test::Clicca(f, "Button_AE");
    f.reject();
  };
  QList<QStringList> elenco = elenco_.righe;
  EXPECT_FALSE(ImportaDatiSdiPortale(elenco, TipoDocFattura));
  // The function set above refers to a local list, so it must be removed before the test ends or a
  // later call would use a list that no longer exists.
  platform::ImpostaApriConProgrammaAssociato(nullptr);
  EXPECT_TRUE(porta().testiMostrati().contains("I parametri sono stati salvati"));
  EXPECT_EQ(DatiSdiCartella, DirScambio + QStringLiteral("/scelta"));
  EXPECT_FALSE(DatiSdiIncongruenzeOk);
  EXPECT_EQ(DatiSdiDopo, 3);
  // Opening the window leaves 4 as it was, while the test before went to 1.
  EXPECT_EQ(DatiSdiOpzione, 4);
  ASSERT_EQ(aperti.size(), 1);
  EXPECT_TRUE(aperti[0].startsWith("https://ivaservizi.agenziaentrate.gov.it/"));
}

// The e-invoice window shows states 0 to 4: a state beyond them (5, set by the import) shows
// as none and is written back unchanged, unless the person picks one.
TEST(StatoFEOltreLaLista, RestaSeNonSiCambia) {
  Rec_TestFatt2v t;
  t.StatoFE = 5;
  DatiFatturaElettronica d;
  // The text fills the exchange-system fields; the state comes from the header, and 5 has no entry
  // in the list.
  CaricaDatiSdi(QStringLiteral("^1|a|b|c|d|e|f|g|h|i|j||"), t, d);
  EXPECT_EQ(d.ComboBox_StatoFE, -1);
  // With -1, no choice, the state in the header is left as it was. Writing the index back as it
  // stands would lose the 5.
  ComponiDatiSdi(d, t);
  EXPECT_EQ(t.StatoFE, 5);
  // A choice made by the person does replace it: index 3 is stored as state 3.
  d.ComboBox_StatoFE = 3;
  ComponiDatiSdi(d, t);
  EXPECT_EQ(t.StatoFE, 3);
}

}  // namespace
}  // namespace qo
