// The EURITMO sender data (Mitt_EDI.dat), the export window and its entries, the file names,
// the small routines of the format, and what a bad value or a folder that cannot be written
// leaves behind.

#include "document_header/current_document.h"
#include "document_output/filconad_settings.h"
#include "documents/store/document.h"
#include "documents/store/texts/header_texts.h"
#include "documents/types/document_type_parameters.h"
#include "exchange/edi/edi_sender_window.h"
#include "exchange/edi/euritmo_writer.h"
#include "exchange/euritmo/euritmo_layouts.h"
#include "foundation/files/file_names.h"
#include "foundation/files/paths.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/multi_user_settings.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/fixed_digits.h"
#include "platform/grid.h"
#include "support/full_disk.h"
#include "support/scripted_port.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"
#include "support/window_fit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace qo {
namespace {

QByteArray LeggiTuttoEur(const QString& percorso) {
  QFile f(percorso);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList RigheFileEur(const QString& percorso) {
  QString t = QString::fromLatin1(LeggiTuttoEur(percorso));
  if (t.endsWith(QStringLiteral("\r\n"))) t.chop(2);
  return t.split(QStringLiteral("\r\n"));
}

class MittenteEuritmo : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    QDir().mkpath(CartellaArchivi());
    UltimaCartellaUscitaDoc = Percorso(QStringLiteral("uscita"));
    NumeroAlfanumerico = false;
  }
  // The current document: invoice 7 of 15 March 2024 with one row.
  // The document the tests export; no test makes it the editor's current document.
  static Documento Fattura(int tipo = 1) {
    Documento d;
    d.Tipo = tipo;
    d.Anno = 2024;
    Rec_TestFatt2v& t = d.Testata.REC;
    t.NUM_FATT = 7;
    t.DGG = 15;
    t.DMM = 3;
    t.DAA = 2024;
    t.DestFattNom1 = QStringLiteral("Rossi Market");
    t.RISPOSTE3[28] = QStringLiteral("F77|altro");
    Rec_DettFatt2v r;
    r.CodArt = QStringLiteral("ART1");
    r.DSCR = QStringLiteral("Acqua");
    r.QTA1 = 2;
    r.PRZ = 1.5;
    r.IVA3 = 22;
    d.Righe.Accoda(r);
    return d;
  }
  QString Mittente() const { return PercorsoCompleto(CartellaArchivi(), FileMittenteEdi); }
};

// Mitt_EDI.dat written by hand from the file's layout: the sender lines, the 60 empty lines,
// the marker and the version, then the three grids' blocks (count, then each value followed by
// six empty lines and the marker).
TEST_F(MittenteEuritmo, FileScrittoAManoLettoRigaPerRiga) {
  QStringList righe = {"2",
                       "8009999000001",
                       "Ufficio Bianchi",
                       "Corso Italia 8",
                       "Brescia",
                       "BS",
                       "25121",
                       "IT",
                       "09876543210",
                       "Brescia",
                       "LIC-77",
                       "BS-1",
                       "10.000",
                       "IT09876543210",
                       "09876543210",
                       "030 1",
                       "030 2",
                       "TX",
                       "a@b.it",
                       "8009999000002",
                       "3"};
  for (int i = 0; i < 60; ++i) righe << "";
  righe << "ScNfilVx9Ukj"
        << "v.1";
  const QList<QStringList> blocchi = {{"1", "2", "3", "15", "16", "17", "18", "19", "20", "27"},
                                      {"20", "21", "25", "26"},
                                      {"20", "22", "23", "30"}};
  for (const QStringList& b : blocchi) {
    righe << QString::number(b.size());
    for (const QString& v : b) {
      righe << v;
      for (int i = 0; i < 6; ++i) righe << "";
      righe << "ScNfilVx9Ukj";
    }
  }
  QFile f(Mittente());
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write((righe.join("\r\n") + "\r\n").toLatin1());
  f.close();

  const FileMittenteEdiDati d = CaricaMittenteEdi(Mittente());
  EXPECT_EQ(d.mittente.QualificatoreMittente, 2);
  EXPECT_EQ(d.mittente.Edit_Edi_Mitt_1, "8009999000001");
  EXPECT_EQ(d.mittente.Edit_RAGSOCF, "Ufficio Bianchi");
  EXPECT_EQ(d.mittente.Edit_NAZIOF, "IT");
  EXPECT_EQ(d.mittente.Edit_CCIAA, "BS-1");
  EXPECT_EQ(d.mittente.Edit_EMAIL, "a@b.it");
  EXPECT_EQ(d.mittente.Edit_Edi_CodNad, "8009999000002");
  EXPECT_EQ(d.mittente.QualificatoreCodNad, 3);
  EXPECT_TRUE(d.versioneLetta);
  for (int t = 0; t < 3; ++t) EXPECT_EQ(d.griglie[t], blocchi[t]);
  // Written back, the same lines.
  ASSERT_TRUE(SalvaMittenteEdi(Mittente(), d));
  EXPECT_EQ(RigheFileEur(Mittente()), righe);
  EXPECT_TRUE(porta().testiMostrati().isEmpty());
}

// A file of the earlier layout (no marker nor version) gives the sender data and the default
// grids; a bad number is reported once, naming the file and the text.
TEST_F(MittenteEuritmo, FileSenzaVersioneENumeriErrati) {
  QFile f(Mittente());
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("x\r\n8009999000001\r\nUfficio Bianchi\r\n");
  f.close();
  const FileMittenteEdiDati d = CaricaMittenteEdi(Mittente());
  EXPECT_EQ(d.mittente.Edit_RAGSOCF, "Ufficio Bianchi");
  EXPECT_FALSE(d.versioneLetta);
  EXPECT_EQ(d.griglie[0].join('|'), "1|2|3|15|16|17|18|19|20|26");
  EXPECT_EQ(d.griglie[1].join('|'), "20|21|25|26");
  EXPECT_EQ(d.griglie[2].join('|'), "20|22|23|24");
  EXPECT_EQ(porta().testiMostrati(),
            QStringList{"Errore: Dati numerici errati -> " + Mittente() + " [x]"});
  // No file at all: the defaults, nothing shown.
  porta().messaggi.clear();
  const FileMittenteEdiDati vuoto = CaricaMittenteEdi(Percorso("manca.dat"));
  EXPECT_EQ(vuoto.mittente, DatiMittenteEdi());
  EXPECT_EQ(vuoto.griglie[0].size(), 10);
  EXPECT_TRUE(porta().testiMostrati().isEmpty());
}

// Mitt_EDI.dat that cannot be written: the person is told, and the save says it failed.
TEST_F(MittenteEuritmo, MittenteNonScrivibile) {
  ASSERT_TRUE(QDir().mkpath(Mittente()));  // a folder where the file should go
  FileMittenteEdiDati d;
  d.mittente.Edit_RAGSOCF = "Ufficio Bianchi";
  EXPECT_FALSE(SalvaMittenteEdi(Mittente(), d));
  const QStringList msg = porta().testiMostrati();
  ASSERT_EQ(msg.size(), 1);
  EXPECT_TRUE(msg[0].startsWith("Errore: Scrittura su " + Mittente())) << msg[0].toStdString();
}

// The main menu's entry on an empty data folder: the sender page with editing allowed, no
// "Esporta"; "Salva Parametri" saves Mitt_EDI.dat and the lists and closes the window.
TEST_F(MittenteEuritmo, DaMenuSuCartellaVuotaSalvaEChiude) {
  bool aperta = false;
  porta().gestori["TFormExpEDI"] = [&](QDialog& w) {
    aperta = true;
    auto* f = static_cast<TFormExpEDI*>(&w);
    EXPECT_TRUE(f->windowTitle().endsWith("Dati del Mittente utilizzati per il formato Euritmo"));
    EXPECT_TRUE(f->BitBtn_Exp->isHidden());
    EXPECT_EQ(f->BitBtn2->text(), "Chiudi");
    EXPECT_EQ(f->PageControl1->currentWidget(), f->TabSheet3);
    EXPECT_TRUE(f->CheckBox1->isChecked());
    EXPECT_TRUE(f->CheckBox2->isChecked());
    const QStringList difetti = test::DifettiAdattamento(w);
    EXPECT_TRUE(difetti.isEmpty()) << difetti.join('\n').toStdString();
    test::Scrivi(w, "Edit_Edi_Mitt_1", "8009999000001");
    test::Scrivi(w, "Edit_RAGSOCF", "Ufficio Bianchi\t");
    test::Controllo<QComboBox>(w, "ComboBox_Edi_Mitt_2")->setCurrentIndex(1);
    auto* g = test::Controllo<platform::Griglia>(w, "JvSg_Invoic");
    EXPECT_EQ(g->Cella(0, 1), "Condizioni Pag.(f-PAT 53)");
    EXPECT_EQ(g->Cella(1, 10), "26");
    g->ImpostaCella(1, 1, "5");
    // A number outside 1..33 is cleared with its label on refresh.
    g->ImpostaCella(1, 2, "40");
    f->AggiornaGriglia(0);
    EXPECT_EQ(g->Cella(1, 2), "");
    EXPECT_EQ(g->Cella(2, 2), "");
    g->ImpostaCella(1, 2, "2");
    test::Clicca(w, "BitBtn_Salva1");
    EXPECT_FALSE(w.isVisible());
  };
  EXPECT_FALSE(DatiMittenteEuritmo());
  EXPECT_TRUE(aperta);
  EXPECT_TRUE(porta().testiMostrati().isEmpty())
      << porta().testiMostrati().join('\n').toStdString();
  const QStringList righe = RigheFileEur(Mittente());
  ASSERT_GE(righe.size(), 84);
  EXPECT_EQ(righe[0], "1");
  EXPECT_EQ(righe[1], "8009999000001");
  EXPECT_EQ(righe[2], "Ufficio Bianchi");
  EXPECT_EQ(righe[20], "1");
  EXPECT_EQ(righe[81], "ScNfilVx9Ukj");
  EXPECT_EQ(righe[82], "v.1");
  EXPECT_EQ(righe[83], "10");
  EXPECT_EQ(righe[84], "5");
  EXPECT_EQ(TracciatoEdiInvoic, "5|2|3|15|16|17|18|19|20|26|");
  EXPECT_EQ(TracciatoEdiDesadv, "20|21|25|26|");
  LoadMulti();
  EXPECT_EQ(TracciatoEdiInvoic, "5|2|3|15|16|17|18|19|20|26|");
}

// The first export without sender data warns, opens the sender page with editing allowed,
// and on "Esporta" saves the data entered before writing the file.
TEST_F(MittenteEuritmo, PrimaEsportazioneChiedeIlMittente) {
  const Documento fattura = Fattura();
  porta().gestori["TFormExpEDI"] = [&](QDialog& w) {
    auto* f = static_cast<TFormExpEDI*>(&w);
    EXPECT_EQ(f->PageControl1->currentWidget(), f->TabSheet3);
    EXPECT_FALSE(f->BitBtn_Exp->isHidden());
    EXPECT_TRUE(f->CheckBox1->isChecked());
    EXPECT_EQ(f->Edit_NumDoc->text(), "07");
    EXPECT_EQ(f->Edit_DataDoc->text(), "15/03/2024");
    EXPECT_EQ(f->Edit_nf_EDI->text(), "FAT_2024_A_   07_Rossi Market.");
    test::Scrivi(w, "Edit_Edi_Mitt_1", "8009999000001");
    test::Scrivi(w, "Edit_RAGSOCF", "Ufficio Bianchi");
    test::Clicca(w, "BitBtn_Exp");
  };
  EXPECT_TRUE(EsportaFatturaEuritmo(fattura, "F9$14"));
  const QStringList msg = porta().testiMostrati();
  ASSERT_EQ(msg.size(), 2) << msg.join('\n').toStdString();
  EXPECT_EQ(msg[0], "Attenzione: Inserire i dati relativi al Mittente e salvare");
  EXPECT_EQ(msg[1], "Fine scrittura su file (Euritmo-INVOIC)");
  EXPECT_EQ(CaricaMittenteEdi(Mittente()).mittente.Edit_RAGSOCF, "Ufficio Bianchi");
  const auto r = test::LeggiMessaggio(
      LeggiTuttoEur(UltimaCartellaUscitaDoc + "/FAT_2024_A_   07_Rossi Market."), "INVOIC");
  ASSERT_GE(r.size(), 2u);
  EXPECT_EQ(r[0]["mittente"], "8009999000001");
  EXPECT_EQ(r[1]["id"], "F9");
  EXPECT_EQ(r[1]["qual"], "14");
  EXPECT_EQ(r[1]["ragsoc"], "Ufficio Bianchi");
}

// The batch export: silent, the supplier code from additional datum 28 while several codes are
// in use, the layout type 9 only while the call runs; cancelled at the window, nothing is
// written and the call says so.
TEST_F(MittenteEuritmo, EsportazioneDaLottoSilenziosaEAnnullata) {
  const Documento ddt = Fattura(2);
  FileMittenteEdiDati d;
  d.mittente.Edit_Edi_Mitt_1 = "8009999000001";
  d.mittente.Edit_RAGSOCF = "Ufficio Bianchi";
  for (int t = 0; t < 3; ++t) d.griglie[t] = CorrispondenzeDefaultEdi(t);
  ASSERT_TRUE(SalvaMittenteEdi(Mittente(), d));
  PiuCodiciFornitoreOk = true;
  FilconadUnicoOk = true;
  TipoTracciatoFilconad = 4;
  EXPECT_TRUE(EsportaDocumentoEuritmo(ddt, true, MessaggioDesadv));
  EXPECT_EQ(TipoTracciatoFilconad, 4);
  EXPECT_EQ(CodiceFornitoreEdi, "F77");
  EXPECT_TRUE(porta().testiMostrati().isEmpty())
      << porta().testiMostrati().join('\n').toStdString();
  const auto r =
      test::LeggiMessaggio(LeggiTuttoEur(UltimaCartellaUscitaDoc + "/EDI_DESADV."), "DESADV");
  bool iv = false;
  for (const auto& x : r)
    if (x.tag == "NAD" && x["ruolo"] == "IV") iv = x["id"] == "F77" && x["qual"] == "92";
  EXPECT_TRUE(iv);

  porta().gestori["TFormExpEDI"] = [](QDialog& w) { test::Clicca(w, "BitBtn2"); };
  EXPECT_FALSE(EsportaDocumentoEuritmo(ddt, false, MessaggioOrders));
  EXPECT_FALSE(QFileInfo::exists(UltimaCartellaUscitaDoc + "/EDI_ORDERS."));
}

// The file names: one per document after type, year, series, number, suffix and counterpart;
// with one file for all documents, the kind's common name (with the layout type unless several
// supplier codes are in use), and a second document appended to it.
TEST_F(MittenteEuritmo, NomiDeiFileEAccodamento) {
  const Documento d = Fattura();
  const QString c = UltimaCartellaUscitaDoc + "/";
  struct Caso {
    const char* nome;
    bool unico, piuCodici, txt;
    const char *prefisso, *suffisso;
    int tipo;
    const char* atteso;
  } casi[] = {
      {"per documento", false, false, false, "", "", MessaggioInvoic,
       "FAT_2024_A_   07_Rossi Market."},
      {"prefisso e suffisso", false, false, true, "EXP", "GDO", MessaggioInvoic,
       "EXP FAT_2024_A_   07 GDO_Rossi Market.txt"},
      {"unico con tracciato", true, false, false, "", "", MessaggioInvoic, "EDI_INVOIC-9."},
      {"unico piu codici", true, true, true, "", "", MessaggioDesadv, "EDI_DESADV.txt"},
      {"unico ordini", true, false, false, "", "", MessaggioOrders, "EDI_ORDERS-9."},
  };
  TipoTracciatoFilconad = 9;
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.nome);
    FilconadUnicoOk = k.unico;
    PiuCodiciFornitoreOk = k.piuCodici;
    EstensioneTxtFilconadOk = k.txt;
    PrefissoPdfExport = k.prefisso;
    SuffissoFileEdi = k.suffisso;
    EXPECT_EQ(NomeFileEuritmo(d, k.tipo), c + k.atteso);
  }
  FilconadUnicoOk = true;
  PiuCodiciFornitoreOk = false;
  EstensioneTxtFilconadOk = false;
  ImpostazioniEuritmo imp;
  imp.descrizioneIva = [](double) { return QStringLiteral("Iva"); };
  ASSERT_TRUE(ScriviDocumentoEuritmo(d, MessaggioInvoic, imp, true));
  Documento secondo = d;
  secondo.Testata.REC.NUM_FATT = 8;
  ASSERT_TRUE(ScriviDocumentoEuritmo(secondo, MessaggioInvoic, imp, true));
  const auto r = test::LeggiMessaggio(LeggiTuttoEur(c + "EDI_INVOIC-9."), "INVOIC");
  QStringList numeri;
  for (const auto& x : r)
    if (x.tag == "BGM") numeri << x["numero"];
  EXPECT_EQ(numeri, QStringList({"07", "08"}));
}

// A number wider than its field, or negative in an unsigned one, would shift every later
// field: the document is named with the record and position, and no file is left.
TEST_F(MittenteEuritmo, CampoNumericoTroppoLargoONegativoNonScriveNulla) {
  const Documento fattura = Fattura();
  ImpostazioniEuritmo imp;
  imp.descrizioneIva = [](double) { return QStringLiteral("Iva"); };
  struct Caso {
    const char* nome;
    int tipo;
    double quantita;
    const char* atteso;
  } casi[] = {
      {"fattura, quantità di 13 cifre", MessaggioInvoic, 1e13, "record DET, posizione 165"},
      {"ddt, quantità negativa", MessaggioDesadv, -2, "record LIN, posizione 188"},
      {"ordine, quantità negativa", MessaggioOrders, -2, "record LIN, posizione 191"},
  };
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.nome);
    porta().messaggi.clear();
    Documento d = fattura;
    d.Righe.Testa->REC.QTA1 = k.quantita;
    EXPECT_FALSE(ScriviDocumentoEuritmo(d, k.tipo, imp, false));
    const QStringList msg = porta().testiMostrati();
    ASSERT_EQ(msg.size(), 1);
    EXPECT_TRUE(msg[0].contains("documento N. 07")) << msg[0].toStdString();
    EXPECT_TRUE(msg[0].contains(k.atteso)) << msg[0].toStdString();
    EXPECT_EQ(QDir(UltimaCartellaUscitaDoc).entryList(QDir::Files | QDir::Hidden), QStringList());
  }
}

// Letters of the ANSI code page and the euro sign are written as its single bytes, a line
// break inside a description as a blank, a character outside the code page as "?", every
// field keeping its width; a folder that cannot be written gets a clear message and no file.
TEST_F(MittenteEuritmo, TestiFuoriAsciiECartellaNonScrivibile) {
  Documento d = Fattura();
  d.Righe.Testa->REC.DSCR = QString::fromUtf8("Caffè € 1\r\nkg Ω");
  ImpostazioniEuritmo imp;
  imp.descrizioneIva = [](double) { return QStringLiteral("Iva"); };
  ASSERT_TRUE(ScriviDocumentoEuritmo(d, MessaggioInvoic, imp, true));
  const QByteArray file = LeggiTuttoEur(NomeFileEuritmo(d, MessaggioInvoic));
  const auto r = test::LeggiMessaggio(file, "INVOIC");
  bool trovato = false;
  for (const auto& x : r)
    if (x.tag == "DES") {
      trovato = true;
      EXPECT_EQ(x.Grezzo("descrizione").toLatin1(),
                QByteArray("Caff\xE8 \x80 1  kg ?") + QByteArray(175 - 15, ' '));
    }
  EXPECT_TRUE(trovato);

  // The output folder below a plain file cannot be made.
  QFile ostacolo(Percorso("ostacolo"));
  ASSERT_TRUE(ostacolo.open(QIODevice::WriteOnly));
  ostacolo.close();
  UltimaCartellaUscitaDoc = Percorso("ostacolo/uscita");
  EXPECT_FALSE(ScriviDocumentoEuritmo(d, MessaggioInvoic, imp, false));
  const QStringList msg = porta().testiMostrati();
  ASSERT_EQ(msg.size(), 1);
  EXPECT_TRUE(msg[0].startsWith("Errore: Scrittura su " + UltimaCartellaUscitaDoc + "/FAT_2024_A_"))
      << msg[0].toStdString();
}

// The common file of all documents: a second document that does not fit on the disk leaves
// the first one whole, says it was not written, and is not added to the processed numbers;
// with room again it is appended.
TEST_F(MittenteEuritmo, FileUnicoSuDiscoPienoTieneIDocumentiPrecedenti) {
  FilconadUnicoOk = true;
  PiuCodiciFornitoreOk = true;
  ImpostazioniEuritmo imp;
  imp.descrizioneIva = [](double) { return QStringLiteral("Iva"); };
  const Documento primo = Fattura();
  ASSERT_TRUE(ScriviDocumentoEuritmo(primo, MessaggioInvoic, imp, true));
  const QString percorso = NomeFileEuritmo(primo, MessaggioInvoic);
  const QByteArray prima = LeggiTuttoEur(percorso);
  ASSERT_FALSE(prima.isEmpty());
  Documento secondo = primo;
  secondo.Testata.REC.NUM_FATT = 8;
  secondo.Numero = 8;
  bool esito = true;
  {
    test::DiscoPieno disco(prima.size() + 100);
    esito = ScriviMessaggioEuritmo(secondo, MessaggioInvoic);
  }
  EXPECT_FALSE(esito);
  EXPECT_EQ(LeggiTuttoEur(percorso), prima);
  const QStringList msg = porta().testiMostrati();
  ASSERT_EQ(msg.size(), 1);
  EXPECT_TRUE(msg[0].startsWith("Errore: Scrittura su " + percorso)) << msg[0].toStdString();
  EXPECT_EQ(ElencoNumeriDoc, "");
  ModoEsportazioneEdi = EsportaSilenziosa;
  ASSERT_TRUE(ScriviMessaggioEuritmo(secondo, MessaggioInvoic));
  EXPECT_EQ(ElencoNumeriDoc, "8");
  const auto r = test::LeggiMessaggio(LeggiTuttoEur(percorso), "INVOIC");
  QStringList numeri;
  for (const auto& x : r)
    if (x.tag == "BGM") numeri << x["numero"];
  EXPECT_EQ(numeri, QStringList({"07", "08"}));
}

// A correspondence field that is no number is reported once for the document and gives an
// empty datum; a number outside 1..33 gives an empty datum without a message.
TEST_F(MittenteEuritmo, CorrispondenzaNonNumericaSegnalataUnaVolta) {
  Documento d = Fattura();
  d.Testata.REC.sScadDoc = QStringLiteral("2|30/04/2024|1,00|31/05/2024|2,00|");
  d.Testata.REC.RISPOSTE3[1] = QStringLiteral("Bonifico");
  ImpostazioniEuritmo imp;
  imp.descrizioneIva = [](double) { return QStringLiteral("Iva"); };
  imp.corrispondenze[MessaggioInvoic] = QStringLiteral("x|40|");
  ASSERT_TRUE(ScriviDocumentoEuritmo(d, MessaggioInvoic, imp, true));
  EXPECT_EQ(porta().testiMostrati(), QStringList{"Errore: Valore numerico errato (x)"});
  const auto r = test::LeggiMessaggio(LeggiTuttoEur(NomeFileEuritmo(d, MessaggioInvoic)), "INVOIC");
  for (const auto& x : r)
    if (x.tag == "PAT") EXPECT_EQ(x["condizioni"], "");
}

TEST(RoutineEuritmo, UnitaCodiciRiferimentiEDestinazioni) {
  const std::pair<const char*, const char*> unita[] = {
      {"pz ", "PCE"}, {"KG", "KGM"}, {"ml", "MTR"}, {"M2", "MTK"}, {"lt", "LTR"}, {"CM", "CMT"},
      {"g", "GRM"},   {"MM", "MLT"}, {"%", "P1"},   {"hl", "HLT"}, {"CF", "CF"},  {"", ""}};
  for (const auto& [u, e] : unita) EXPECT_EQ(UnitaMisuraEdi(u), e) << u;

  EXPECT_EQ(SeparaCodiceEdi(" 800123 $ 14 ", "VA"),
            std::make_pair(QString("800123"), QString("14")));
  EXPECT_EQ(SeparaCodiceEdi("800123", "VA"), std::make_pair(QString("800123"), QString("VA")));
  EXPECT_EQ(SeparaCodiceEdi("800123$", "92"), std::make_pair(QString("800123"), QString("92")));
  EXPECT_EQ(SeparaCodiceEdi("800123$zz", ""), std::make_pair(QString("800123"), QString("ZZ")));

  EXPECT_EQ(NormalizzaRifOrdine("4500123   10/03/2024  urgente"), "ON$4500123$20240310$urgente");
  EXPECT_EQ(NormalizzaRifOrdine("ON$1$20240101$"), "ON$1$20240101$");
  EXPECT_EQ(NormalizzaRifOrdine("4500123"), "4500123");

  Rec_TestFatt2v t;
  t.DestMercNom = "Deposito";
  t.DestMercInd = "Via Lago 2";
  t.DestMercCit = "20900 Monza (MB) CH";
  auto p = DestinazioneDaTestata(t, "0099");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->qualificatore, "92");
  EXPECT_EQ(p->cap, "20900");
  EXPECT_EQ(p->citta, "Monza");
  EXPECT_EQ(p->provincia, "MB");
  EXPECT_EQ(p->nazione, "CH");
  t.DestMercCit = "Monza";
  p = DestinazioneDaTestata(t, "0099$va");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->qualificatore, "VA");
  EXPECT_EQ(p->citta, "Monza");
  EXPECT_EQ(p->cap, "");
  EXPECT_EQ(p->nazione, "IT");
  EXPECT_FALSE(DestinazioneDaTestata(t, " $92"));
}

TEST(RoutineEuritmo, CifreFisse) {
  struct Caso {
    bool segno;
    int i, d;
    double v;
    const char* atteso;
  } casi[] = {
      {false, 12, 3, 12.5, "000000000012500"},      {true, 12, 3, -3.25, "-000000000003250"},
      {true, 12, 3, 0.0000005, "                "}, {false, 3, 4, 14.5, "0145000"},
      {false, 12, 3, 2.0004, "000000000002000"},    {false, 3, 4, 1234, "12340000"},
  };
  for (const Caso& k : casi) EXPECT_EQ(FormattaCifreFisse(k.segno, k.i, k.d, k.v), k.atteso) << k.v;
}

}  // namespace
}  // namespace qo
