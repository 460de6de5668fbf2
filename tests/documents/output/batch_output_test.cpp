// The output of a selection of documents: a book of three invoices saved through the store,
// then printed, previewed and written as PDF files through the output window and its routines.
// The PDF files are read back by pdftotext (poppler-utils), a program that is not ours.

#include "document_output/batch_output.h"
#include "../store_test_support.h"
#include "../summary/summary_registries.h"
#include "document_output/batch_output_window.h"
#include "document_output/document_commands.h"
#include "document_output/document_output.h"
#include "documents/store/document.h"
#include "documents/store/document_io.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_numbering.h"
#include "documents/store/document_totals.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "printing/defaults/default_layouts.h"
#include "printing/editor/layout_editor_window.h"
#include "printing/engine/document_print.h"
#include "printing/preview/page_preview_window.h"
#include "printing/values/document_values.h"
#include "registry/tables/file_helpers.h"
#include "support/ui_helpers.h"
#include "support/window_fit.h"

#include "platform/external_programs.h"
#include "platform/radio_group.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QUrl>

#include <gtest/gtest.h>

namespace qo {
namespace {

struct Fattura {
  int numero;
  const char* cliente;
  int giorno, mese;
  const char* codice;
  const char* descrizione;
};

// Three invoices of 2024 with their parties, dates and one row each.
const Fattura kFatture[] = {
    {1, "Ferramenta Rossi Snc", 10, 1, "VIT-08", "Viti inox 8 mm"},
    {2, "Vernici Bianchi Srl", 5, 2, "PEN-40", "Pennelli piatti"},
    {3, "Idraulica Neri Spa", 15, 6, "TUB-16", "Tubo multistrato"},
};

QString TestoPdf(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  if (!p.waitForFinished(30000)) return QString();
  return QString::fromUtf8(p.readAllStandardOutput());
}

class UscitaDocumentiTest : public test::ArchivioDocTest {
 protected:
  // The output window opens only when the articles', customers' and suppliers' registries
  // are there.
  void TearDown() override {
    test::LiberaRegistriRiepilogo();
    ArchivioDocTest::TearDown();
  }
  void SetUp() override {
    ArchivioDocTest::SetUp();
    test::CreaRegistriRiepilogo();
    if (HasFatalFailure()) return;
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
      GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    AnnoAttivo = 2024;
    DirScambio = DirProgramma + QStringLiteral("/Scambio");
    DirPdf = DirProgramma + QStringLiteral("/Pdf");
    ASSERT_EQ(InstallaModuliPredefiniti(), 6);
    CreaArchivioVuoto(test::DocArchivio());
    for (const Fattura& f : kFatture) {
      Documento doc;
      doc.Tipo = TipoDocFattura;
      doc.Anno = 2024;
      doc.Numero = f.numero;
      doc.Chiave = ChiaveDocAzzerata();
      doc.Chiave.REC.NOMECLIFATT = 100 + f.numero;
      doc.Testata = TestataDocNuova();
      Rec_TestFatt2v& t = doc.Testata.REC;
      t.NomeDoc = QStringLiteral("Fattura");
      t.NOMECLIFATT = 100 + f.numero;
      t.NUM_FATT = f.numero;
      t.ALFN_FATT2 = QString::number(f.numero);
      t.DGG = static_cast<std::uint16_t>(f.giorno);
      t.DMM = static_cast<std::uint16_t>(f.mese);
      t.DAA = 2024;
      t.DestFattNom1 = QString::fromUtf8(f.cliente);
      Rec_DettFatt2v riga;
      riga.CodArt = QString::fromUtf8(f.codice);
      riga.DSCR = QString::fromUtf8(f.descrizione);
      riga.UM3 = QStringLiteral("pz");
      riga.QTA1 = 2;
      riga.PRZ = 10;
      riga.IVA3 = 22;
      doc.Righe.Accoda(riga);
      CalcolaTotaliDocumento(doc);
      ASSERT_TRUE(ScriviDocumento(doc, true, true));
      ASSERT_EQ(doc.Numero, f.numero);
    }
    // The book's last number, as the numbering of the editor leaves it.
    Documento archivio = test::DocArchivio();
    archivio.Numero = 3;
    ASSERT_TRUE(ScriviUltimoNumero(archivio));
    ASSERT_TRUE(porta().messaggi.empty()) << porta().testiMostrati().join(u'\n').toStdString();
  }

  // The run settings of the invoices as the window opens on them.
  static DatiUscitaDoc Dati(int modo = 6) {
    DatiUscitaDoc d = DatiUscitaIniziali(TipoDocFattura, 2024, 0, modo);
    d.ModuloSelezionato = 1;
    d.Moduli[0] = QStringLiteral("Fattura Def");
    return d;
  }

  static QStringList PdfNelloScambio() {
    return QDir(DirScambio).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
  }

  // Each file holds the number and the party of the invoice it is named after, and none of
  // another invoice's party.
  static void ControllaPdf(const QStringList& file, const std::vector<int>& numeri) {
    ASSERT_EQ(file.size(), static_cast<qsizetype>(numeri.size())) << file.join(u'\n').toStdString();
    for (std::size_t i = 0; i < numeri.size(); ++i) {
      const Fattura& f = kFatture[numeri[i] - 1];
      const QString testo = TestoPdf(file[static_cast<qsizetype>(i)]);
      SCOPED_TRACE(file[static_cast<qsizetype>(i)].toStdString());
      EXPECT_TRUE(testo.contains(QString::fromUtf8(f.cliente))) << testo.toStdString();
      EXPECT_TRUE(testo.contains(QString::fromUtf8(f.descrizione)));
      EXPECT_TRUE(testo.contains(QStringLiteral("24,40"))) << "total 2 x 10,00 + 22% VAT";
      for (const Fattura& altra : kFatture)
        if (altra.numero != f.numero)
          EXPECT_FALSE(testo.contains(QString::fromUtf8(altra.cliente)));
    }
  }
};

// The selection by range, list of numbers and period, each written as PDF files into the
// exchange folder: one file per document that passes, in number order.
TEST_F(UscitaDocumentiTest, LaSelezioneScriveUnPdfPerDocumento) {
  struct Caso {
    const char* nome;
    std::function<void(DatiUscitaDoc&)> imposta;
    std::vector<int> attesi;
  };
  const Caso casi[] = {
      {"tutto il libro",
       [](DatiUscitaDoc& d) {
         d.UnSoloDocumento = false;
         d.DaNumero = 1;
         d.ANumero = 3;
       },
       {1, 2, 3}},
      {"solo i numeri 1 3",
       [](DatiUscitaDoc& d) {
         d.UnSoloDocumento = false;
         d.SoloNumeriVisibile = d.SoloNumeri = true;
         d.ListaNumeri = QStringLiteral("1 3");
       },
       {1, 3}},
      {"una parola che non e' un numero conta 0",
       [](DatiUscitaDoc& d) {
         d.UnSoloDocumento = false;
         d.SoloNumeriVisibile = d.SoloNumeri = true;
         d.ListaNumeri = QStringLiteral("x 2");
       },
       {2}},
      {"Febbraio",
       [](DatiUscitaDoc& d) {
         d.UnSoloDocumento = false;
         d.PeriodoVisibile = true;
         d.Periodo = 2;
         d.DaNumero = d.ANumero = 1;  // a period runs over the whole book
       },
       {2}},
      {"I Trimestre",
       [](DatiUscitaDoc& d) {
         d.UnSoloDocumento = false;
         d.PeriodoVisibile = true;
         d.Periodo = 13;
       },
       {1, 2}},
      {"Oggi (il 15/06/2024)",
       [](DatiUscitaDoc& d) {
         d.UnSoloDocumento = false;
         d.PeriodoVisibile = true;
         d.Periodo = 20;
       },
       {3}},
      {"Avantieri (il 13/06/2024)",
       [](DatiUscitaDoc& d) {
         d.UnSoloDocumento = false;
         d.PeriodoVisibile = true;
         d.Periodo = 18;
       },
       {}},
      {"un solo documento", [](DatiUscitaDoc& d) { d.Numero = 2; }, {2}},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    QDir(DirScambio).removeRecursively();
    DatiUscitaDoc d = Dati();
    EXPECT_EQ(d.UltimoNumero, 3);
    c.imposta(d);
    const QStringList scritti = CreaPdfDocumenti(d, 0, 2, 2, false, 0);
    EXPECT_EQ(scritti.size(), PdfNelloScambio().size());
    ControllaPdf(scritti, c.attesi);
  }
  EXPECT_TRUE(porta().messaggi.empty()) << porta().testiMostrati().join(u'\n').toStdString();
}

// "Email" of a selection: each document's own PDF goes to its mail window, whatever documents
// the selection skipped; "Salta" passes to the next document and marks the one shown as sent
// by e-mail, closing the mail window ends the loop.
TEST_F(UscitaDocumentiTest, LEmailDiOgniDocumentoAllegaIlSuoPdf) {
  ModuloStampa1 = QStringLiteral("Fattura Def");
  ModuloPredefinito = 1;
  ASSERT_TRUE(SalvaParamDoc(NomeFileSysDoc(TipoDocFattura, 0)));
  DatiUscitaDoc d = Dati(7);
  d.UnSoloDocumento = false;
  d.SoloNumeriVisibile = d.SoloNumeri = true;
  d.ListaNumeri = QStringLiteral("1 3");
  QStringList allegati;
  int finestre = 0;
  porta().gestori[QStringLiteral("TFormEmail")] = [&](QDialog& f) {
    auto* lista = test::Controllo<QListWidget>(f, QStringLiteral("ListBox_Allegati"));
    for (int i = 0; i < lista->count(); ++i) allegati << lista->item(i)->text();
    test::Clicca(
        f, ++finestre == 1 ? QStringLiteral("BitBtn_Salta") : QStringLiteral("BitBtn_Chiudi"));
  };
  EXPECT_EQ(InviaDocumentiEmail(d, 0), 1);
  EXPECT_EQ(finestre, 2);
  ASSERT_EQ(allegati.size(), 2);
  ControllaPdf(allegati, {1, 3});
  EXPECT_EQ(LeggiDocumento(TipoDocFattura, 2024, 0, 1)->Testata.REC.StampatoDoc3 & 4, 4);
  EXPECT_EQ(LeggiDocumento(TipoDocFattura, 2024, 0, 3)->Testata.REC.StampatoDoc3 & 4, 0);
}

// The main window's "Crea documento in PDF" of invoices: the window opens on the last
// document; "più documenti" from 1 to 3 and "-> PDF" write three files into the exchange
// folder and say so; each document is marked as output to PDF.
TEST_F(UscitaDocumentiTest, PdfDallaFinestraConPiuDocumenti) {
  ModuloStampa1 = QStringLiteral("Fattura Def");
  ModuloPredefinito = 1;
  ASSERT_TRUE(SalvaParamDoc(NomeFileSysDoc(TipoDocFattura, 0)));
  QStringList difetti;
  porta().gestori[QStringLiteral("FormFattSt")] = [&](QDialog& f) {
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Crea documento in PDF ") + NomeTipoDocSottotipo(-1));
    EXPECT_EQ(test::Controllo<QSpinBox>(f, QStringLiteral("NumberBox4"))->value(), 3);
    EXPECT_EQ(test::Controllo<QLineEdit>(f, QStringLiteral("Edit_1"))->text(),
              QStringLiteral("Fattura Def"));
    difetti = test::DifettiAdattamento(f);
    test::Clicca(f, QStringLiteral("RadioButton4"));
    test::Controllo<QSpinBox>(f, QStringLiteral("NumberBox1"))->setValue(1);
    test::Controllo<QSpinBox>(f, QStringLiteral("NumberBox2"))->setValue(3);
    test::Clicca(f, QStringLiteral("BitBtn_Pdf"));
    EXPECT_TRUE(test::Controllo<QWidget>(f, QStringLiteral("Button_ApriPdf"))->isHidden());
    test::Clicca(f, QStringLiteral("Button_Apri"));
    test::Clicca(f, QStringLiteral("BitBtn2"));
  };
  QStringList aperti;
  platform::ImpostaApriConProgrammaAssociato([&](const QUrl& u) {
    aperti << u.toLocalFile();
    return true;
  });
  ApriStampaTipoDocumento(TipoDocFattura, 6);
  EXPECT_EQ(aperti, QStringList{DirScambio});
  EXPECT_TRUE(difetti.isEmpty()) << difetti.join(u'\n').toStdString();

  QStringList file;
  for (const QString& nome : PdfNelloScambio()) file << DirScambio + u'/' + nome;
  ControllaPdf(file, {1, 2, 3});
  ASSERT_EQ(porta().messaggi.size(), 1u) << porta().testiMostrati().join(u'\n').toStdString();
  EXPECT_EQ(porta().messaggi[0].testo,
            QStringLiteral("I documenti in PDF sono stati creati nella cartella ") + DirScambio);
  for (const Fattura& f : kFatture) {
    const std::optional<Documento> letto = LeggiDocumento(TipoDocFattura, 2024, 0, f.numero);
    ASSERT_TRUE(letto);
    EXPECT_EQ(letto->Testata.REC.StampatoDoc3 & 2, 2) << f.numero;
  }
}

// " Non stampare ... ": without prices the row's price and amount (10,00 and 20,00) are not
// printed, without totals the total 24,40 is not; the description always is, and the options
// hold only for that output.
TEST_F(UscitaDocumentiTest, NonStampareIPrezziEITotali) {
  DatiUscitaDoc d = Dati();
  d.Numero = 1;
  d.NonStamparePrezzi = true;
  d.NonStampareTotali = true;
  const QStringList scritti = CreaPdfDocumenti(d, 0, 2, 2, false, 0);
  ASSERT_EQ(scritti.size(), 1);
  // The due dates line ("Scadenze: Euro 24,40 - ...") is header data, not a total: left out.
  QStringList righe = TestoPdf(scritti[0]).split(u'\n');
  righe.removeIf([](const QString& r) { return r.contains(QStringLiteral("Scadenze:")); });
  const QString testo = righe.join(u'\n');
  EXPECT_TRUE(testo.contains(QStringLiteral("Viti inox 8 mm"))) << testo.toStdString();
  EXPECT_FALSE(testo.contains(QStringLiteral("10,00"))) << testo.toStdString();
  EXPECT_FALSE(testo.contains(QStringLiteral("20,00"))) << testo.toStdString();
  EXPECT_FALSE(testo.contains(QStringLiteral("24,40"))) << testo.toStdString();
  EXPECT_FALSE(OpzioniStampaDoc.NonStamparePrezzi);
  EXPECT_FALSE(OpzioniStampaDoc.NonStampareTotali);
}

// "PDF ->": the one document's PDF written into the exchange folder without asking a name,
// then copied into the folder associated with the document.
TEST_F(UscitaDocumentiTest, PdfCopiatoNellaCartellaDelDocumento) {
  CartellaDocumentoOk = true;
  DatiUscitaDoc d = Dati();
  d.Numero = 2;
  ASSERT_TRUE(CreaPdfInCartellaDocumento(d));
  QStringList copie;
  QDirIterator it(DirArchivi, {QStringLiteral("*.pdf")}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) copie << it.next();
  ASSERT_EQ(copie.size(), 1) << copie.join(u'\n').toStdString();
  EXPECT_TRUE(copie[0].contains(QStringLiteral("File_Archiviati"), Qt::CaseInsensitive))
      << copie[0].toStdString();
  ControllaPdf(copie, {2});
  EXPECT_EQ(PdfNelloScambio().size(), 1);
}

// The editor's "save and make the PDF": action 4 writes the document's PDF into the exchange
// folder with no window, names it in UltimoPdfCreato, and leaves the editor's current document
// as it was.
// (The editor's document is set only to check that the output leaves it alone.)
TEST_F(UscitaDocumentiTest, Azione4ScriveIlPdfSenzaFinestra) {
  ModuloStampa1 = QStringLiteral("Fattura Def");
  ModuloPredefinito = 1;
  ASSERT_TRUE(SalvaParamDoc(NomeFileSysDoc(TipoDocFattura, 0)));
  TipoDocAttivo = TipoDocFattura;
  AnnoDocAttivo = 2024;
  NumDocAttivo = 2;
  ASSERT_TRUE(LeggiDocumentoCompleto());
  TestataDocAttiva.REC.DestFattInd = QStringLiteral("modifica non salvata");
  const Documento prima = CopiaDocumentoAttivo();

  ApriStampaDocumentiAnno(TipoDocFattura, 2024, 2, 1, nullptr, 4);

  ASSERT_FALSE(UltimoPdfCreato.isEmpty());
  EXPECT_EQ(QFileInfo(UltimoPdfCreato).absolutePath(), DirScambio);
  ControllaPdf({UltimoPdfCreato}, {2});
  EXPECT_EQ(CopiaDocumentoAttivo(), prima);
  EXPECT_TRUE(porta().messaggi.empty()) << porta().testiMostrati().join(u'\n').toStdString();
}

// The PDF copy after a save is made from the document just saved, handed in, not read again
// from the store; whatever the editor holds stays as it is.
TEST_F(UscitaDocumentiTest, Azione4ColDocumentoSalvatoNonLoRilegge) {
  ModuloStampa1 = QStringLiteral("Fattura Def");
  ModuloPredefinito = 1;
  ASSERT_TRUE(SalvaParamDoc(NomeFileSysDoc(TipoDocFattura, 0)));
  std::optional<Documento> salvato = LeggiDocumento(TipoDocFattura, 2024, 0, 2);
  ASSERT_TRUE(salvato);
  // Held in hand only: the store keeps the party read back by the other tests.
  salvato->Testata.REC.DestFattNom1 = QStringLiteral("Cliente appena salvato");
  Documento editore;
  editore.Tipo = TipoDocOrdineCliente;
  editore.Anno = 2023;
  editore.Numero = 9;
  DocumentoAttivo() = editore;

  ApriStampaDocumentiAnno(TipoDocFattura, 2024, 2, 1, nullptr, 4, &*salvato);

  ASSERT_FALSE(UltimoPdfCreato.isEmpty());
  const QString testo = TestoPdf(UltimoPdfCreato);
  EXPECT_TRUE(testo.contains(QStringLiteral("Cliente appena salvato"))) << testo.toStdString();
  EXPECT_FALSE(testo.contains(QString::fromUtf8(kFatture[1].cliente)));
  EXPECT_EQ(DocumentoAttivo(), editore);
  EXPECT_TRUE(porta().messaggi.empty()) << porta().testiMostrati().join(u'\n').toStdString();
}

// A second series: choosing it in " Bollettario " shows its own book (its last number and that
// document's party); "-> PDF" with one document asks the file name and writes that document.
TEST_F(UscitaDocumentiTest, LaSerieSceltaMostraIlSuoLibro) {
  NumBollettari[SlotTipoBollettario(TipoDocFattura)] = 2;
  Documento b;
  b.Tipo = TipoDocFattura;
  b.Anno = 2024;
  b.Bollettario = 1;
  b.Numero = 1;
  b.Chiave = ChiaveDocAzzerata();
  b.Chiave.REC.NOMECLIFATT = 200;
  b.Testata = TestataDocNuova();
  b.Testata.REC.NomeDoc = QStringLiteral("Fattura");
  b.Testata.REC.NOMECLIFATT = 200;
  b.Testata.REC.NUM_FATT = 1;
  b.Testata.REC.ALFN_FATT2 = QStringLiteral("1");
  b.Testata.REC.DGG = 3;
  b.Testata.REC.DMM = 3;
  b.Testata.REC.DAA = 2024;
  b.Testata.REC.DestFattNom1 = QStringLiteral("Serie Due Srl");
  for (const char* est : {"KEY", "TST", "DTT"}) {
    QFile f(NomeFileDoc(TipoDocFattura, 2024, 1, QString::fromLatin1(est), false));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  ASSERT_TRUE(ScriviDocumento(b, true, true));
  ASSERT_TRUE(ScriviUltimoNumero(b));

  ModuloStampa1 = QStringLiteral("Fattura Def");
  ModuloPredefinito = 1;
  for (int serie : {0, 1}) ASSERT_TRUE(SalvaParamDoc(NomeFileSysDoc(TipoDocFattura, serie)));
  const QString scelto = Percorso(QStringLiteral("scelto.pdf"));
  porta().fileScelti.push_back(scelto);
  porta().Rispondi(2);  // "... creato. Lo visualizzo": no
  QString cliente;
  porta().gestori[QStringLiteral("FormFattSt")] = [&](QDialog& f) {
    auto* gruppo = test::Controllo<platform::GruppoRadio>(f, QStringLiteral("RadioGroup1"));
    EXPECT_TRUE(gruppo->isVisible());
    EXPECT_EQ(test::Controllo<QSpinBox>(f, QStringLiteral("NumberBox4"))->value(), 3);
    gruppo->Pulsante(1)->click();
    EXPECT_EQ(test::Controllo<QSpinBox>(f, QStringLiteral("NumberBox4"))->value(), 1);
    cliente = test::Controllo<QLabel>(f, QStringLiteral("Label17"))->text();
    test::Clicca(f, QStringLiteral("BitBtn_Pdf"));
    test::Clicca(f, QStringLiteral("BitBtn2"));
  };
  ApriStampaTipoDocumento(TipoDocFattura, 6);

  EXPECT_EQ(cliente, QStringLiteral("Serie Due Srl"));
  EXPECT_TRUE(TestoPdf(scelto).contains(QStringLiteral("Serie Due Srl")));
  EXPECT_EQ(BollettarioCorrente(), 0);  // the caller's series comes back
}

// The page "Modulo": the labels show each layout's description with the deferred/immediate
// prefixes; "Default" makes the chosen module, names and extra modules the type's.
TEST_F(UscitaDocumentiTest, LaPaginaModuloEIlModuloPredefinito) {
  ModuloStampa1 = QStringLiteral("Fattura Def");
  ModuloStampa2 = QStringLiteral("-");
  ModuloPredefinito = 1;
  Modulo1Differite2Immediate = true;
  ASSERT_TRUE(SalvaParamDoc(NomeFileSysDoc(TipoDocFattura, 0)));
  porta().gestori[QStringLiteral("FormFattSt")] = [&](QDialog& f) {
    EXPECT_EQ(test::Controllo<QLabel>(f, QStringLiteral("Label_1"))->text(),
              QStringLiteral("(F.Differita) -> Modello A4 del programma"));
    EXPECT_EQ(test::Controllo<QLabel>(f, QStringLiteral("Label_2"))->text(),
              QStringLiteral("(Modulo Fattura Immediata)"));
    EXPECT_FALSE(test::Controllo<QWidget>(f, QStringLiteral("CheckBox5"))->isHidden());
    test::Clicca(f, QStringLiteral("RadioButton_4"));
    EXPECT_TRUE(test::Controllo<QWidget>(f, QStringLiteral("CheckBox_St4"))->isHidden());
    test::Scrivi(f, QStringLiteral("Edit_4"), QStringLiteral("Altro"));
    test::Clicca(f, QStringLiteral("CheckBox_St1"));
    test::Clicca(f, QStringLiteral("Button_def"));
    test::Clicca(f, QStringLiteral("BitBtn2"));
  };
  ApriStampaTipoDocumento(TipoDocFattura, 1);

  ModuloPredefinito = 0;
  ModuliDaStampare = 0;
  ASSERT_TRUE(CaricaParamDoc(NomeFileSysDoc(TipoDocFattura, 0)));
  EXPECT_EQ(ModuloPredefinito, 4);
  EXPECT_EQ(ModuliDaStampare, 32);
  EXPECT_EQ(ModuloStampa4, QStringLiteral("Altro"));
  EXPECT_EQ(ModuloStampa1, QStringLiteral("Fattura Def"));
}

// Operation 8 with a list of numbers (from the document summaries): the window opens on "più
// documenti" with "solo i numeri ..." and the list; "-> PDF" writes only those documents.
TEST_F(UscitaDocumentiTest, Operazione8ConElencoDiNumeri) {
  ModuloStampa1 = QStringLiteral("Fattura Def");
  ModuloPredefinito = 1;
  ASSERT_TRUE(SalvaParamDoc(NomeFileSysDoc(TipoDocFattura, 0)));
  ElemElencoDoc terzo;
  terzo.NumDoc = 3;
  ElemElencoDoc primo;
  primo.NumDoc = 1;
  primo.Succ = &terzo;
  porta().gestori[QStringLiteral("FormFattSt")] = [&](QDialog& f) {
    EXPECT_TRUE(test::Controllo<QRadioButton>(f, QStringLiteral("RadioButton4"))->isChecked());
    EXPECT_TRUE(test::Controllo<QCheckBox>(f, QStringLiteral("CheckBox_SoloN"))->isChecked());
    EXPECT_EQ(test::Controllo<QLineEdit>(f, QStringLiteral("Edit_SoloN"))->text(),
              QStringLiteral("1 3"));
    EXPECT_TRUE(test::Controllo<QWidget>(f, QStringLiteral("NumberBox2"))->isHidden());
    test::Clicca(f, QStringLiteral("BitBtn_Pdf"));
    test::Clicca(f, QStringLiteral("BitBtn2"));
  };
  ApriStampaDocumentiAnno(TipoDocFattura, 2024, 0, 8, &primo, 1);
  QStringList file;
  for (const QString& nome : PdfNelloScambio()) file << DirScambio + u'/' + nome;
  ControllaPdf(file, {1, 3});
}

// The certified-mail operation sends at once and never shows the window (no handler is set for
// it: a window shown fails the test).
TEST_F(UscitaDocumentiTest, InvioPecSenzaFinestra) {
  const Documento prima = CopiaDocumentoAttivo();
  ApriStampaDocumentiAnno(TipoDocFattura, 2024, 2, 4, nullptr, 1);
  EXPECT_EQ(CopiaDocumentoAttivo(), prima);
}

// "Anteprima" of the window shows the page preview of "Documento N."; "Stampa" prints the
// document through the print dialog (here a printer writing a PDF file) and marks it printed.
TEST_F(UscitaDocumentiTest, AnteprimaEStampaDallaFinestra) {
  ModuloStampa1 = QStringLiteral("Fattura Def");
  ModuloPredefinito = 1;
  ASSERT_TRUE(SalvaParamDoc(NomeFileSysDoc(TipoDocFattura, 0)));
  // "si, solo la prima volta che si stampa": the first print makes a PDF copy too.
  PdfAutomatico = 1;
  ASSERT_TRUE(SalvaParamDoc(NomeFileSysDoc(TipoDocFattura, 0)));
  const QString stampato = Percorso(QStringLiteral("stampante.pdf"));
  bool anteprima = false;
  porta().gestori[QStringLiteral("FormAntpSt")] = [&](QDialog& d) {
    anteprima = true;
    d.reject();
  };
  porta().gestori[QStringLiteral("PrintDialog1")] = [&](QDialog& d) {
    auto& dialogo = static_cast<QPrintDialog&>(d);
    // The dialog's OK sets the printer from its page; the printer chosen is a PDF file.
    d.accept();
    dialogo.printer()->setOutputFormat(QPrinter::PdfFormat);
    dialogo.printer()->setOutputFileName(stampato);
  };
  porta().gestori[QStringLiteral("FormFattSt")] = [&](QDialog& f) {
    test::Controllo<QSpinBox>(f, QStringLiteral("NumberBox4"))->setValue(2);
    test::Clicca(f, QStringLiteral("BitBtn8_Ant"));
    test::Clicca(f, QStringLiteral("BitBtn1_St"));
    test::Clicca(f, QStringLiteral("BitBtn2"));
  };
  ApriStampaTipoDocumento(TipoDocFattura, 1);

  EXPECT_TRUE(anteprima);
  EXPECT_FALSE(BitmapAnteprima.isNull());
  ControllaPdf({stampato}, {2});
  const std::optional<Documento> letto = LeggiDocumento(TipoDocFattura, 2024, 0, 2);
  ASSERT_TRUE(letto);
  EXPECT_EQ(letto->Testata.REC.StampatoDoc3 & 1, 1);
  const std::optional<Documento> altro = LeggiDocumento(TipoDocFattura, 2024, 0, 3);
  ASSERT_TRUE(altro);
  EXPECT_EQ(altro->Testata.REC.StampatoDoc3 & 1, 0);
  const QStringList copie = QDir(DirPdf).entryList({QStringLiteral("*.pdf")}, QDir::Files);
  ASSERT_EQ(copie.size(), 1) << copie.join(u'\n').toStdString();
  ControllaPdf({DirPdf + u'/' + copie[0]}, {2});
}

// "Modifica Modulo" in the preview of an invoice while the editor is on a supplier order: the
// layout designer edits the invoices' layout with the invoices' parameters (customers' names),
// and the editor's document keeps its type.
TEST_F(UscitaDocumentiTest, ModificaModuloDallAnteprimaSulTipoMostrato) {
  DocumentoAttivo().Tipo = TipoDocOrdineFornitore;
  ASSERT_TRUE(CaricaParamDoc(TipoDocOrdineFornitore, 0, NomeFileSysDoc(TipoDocOrdineFornitore, 0)));
  porta().gestori[QStringLiteral("FormAntpSt")] = [](QDialog& d) {
    auto& f = static_cast<TFormAntpSt&>(d);
    ASSERT_TRUE(f.ModificaModulo1->isVisible());
    f.Image1DblClick();  // closes asking to modify the layout
  };
  bool modificato = false;
  porta().gestori[QStringLiteral("FormModPdP")] = [&](QDialog& d) {
    modificato = true;
    auto& f = static_cast<TFormModPdP&>(d);
    EXPECT_EQ(f.TipoDocumento, TipoDocFattura);
    EXPECT_EQ(f.SerieDocumento, 0);
    EXPECT_TRUE(SerieParametriCaricati(TipoDocFattura, 0));
    EXPECT_EQ(QFileInfo(f.FileModulo).completeBaseName(), QStringLiteral("Fattura Def"));
    // The source "Foto" of the pictures names the invoices' registry: the customers'.
    EXPECT_EQ(f.ComboBox3_Altro->itemText(3),
              QStringLiteral("Foto ") + ArchivioClienti->DAT.NomeElemento1s);
    test::Clicca(d, QStringLiteral("BitBtn_Annulla"));
  };
  EXPECT_TRUE(AnteprimaDocumentoUscita(Dati()));
  EXPECT_TRUE(modificato);
  EXPECT_EQ(DocumentoAttivo().Tipo, TipoDocOrdineFornitore);
}

}  // namespace
}  // namespace qo

namespace qo {
namespace {

class ModuliUscitaTest : public test::AmbienteTest {};

// The module a document prints with, by the automatisms of its type: deferred and immediate
// invoices, withholding tax, a module named in the header's additional data, "Disabilita".
TEST_F(ModuliUscitaTest, IlModuloSegueGliAutomatismiDelTipo) {
  struct Caso {
    const char* nome;
    bool differiteImmediate, ritenuta, disabilita;
    int campoNome;
    const char* risposta;  // answer to additional datum 5
    int sottotipo;         // TipoDocForn2
    float percRitenuta;
    int selezionato;
    const char* atteso;
  };
  const Caso casi[] = {
      {"nessun automatismo", false, false, false, 0, "", 0, 0, 3, "M3.Pdp"},
      {"differita con modulo 2", true, false, false, 0, "", 10, 0, 2, "M1.Pdp"},
      {"immediata con modulo 1", true, false, false, 0, "", 3, 0, 1, "M2.Pdp"},
      {"differita con ritenuta", true, true, false, 0, "", 2, 20, 2, "M6.Pdp"},
      {"immediata con ritenuta resta 2", true, true, false, 0, "", 3, 20, 1, "M2.Pdp"},
      {"ritenuta senza il primo automatismo", false, true, false, 0, "", 0, 20, 4, "M6.Pdp"},
      {"ritenuta zero", false, true, false, 0, "", 0, 0, 4, "M4.Pdp"},
      {"nome in testata", false, false, false, 5, "Mio Modulo", 0, 0, 3, "Mio Modulo.Pdp"},
      {"nome in testata vuoto", false, false, false, 5, "  ", 0, 0, 3, "M3.Pdp"},
      {"Disabilita", true, true, true, 5, "Mio Modulo", 10, 20, 2, "M2.Pdp"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    Modulo1Differite2Immediate = c.differiteImmediate;
    GestioneRitenuta = Modulo6RitenutaAcconto = c.ritenuta;
    CampoNomeModulo = c.campoNome;
    DatiUscitaDoc d;
    d.Tipo = TipoDocFattura;
    d.Moduli = {QStringLiteral("M1"), QStringLiteral("M2"), QStringLiteral("M3"),
                QStringLiteral("M4"), QStringLiteral("M5"), QStringLiteral("M6")};
    d.ModuloSelezionato = c.selezionato;
    d.DisabilitaVisibile = true;
    d.Disabilita = c.disabilita;
    Documento doc;
    doc.Tipo = TipoDocFattura;
    doc.Testata.REC.RISPOSTE3[5] = QString::fromUtf8(c.risposta);
    doc.Testata.REC.TipoDocForn2 = static_cast<std::uint8_t>(c.sottotipo);
    doc.Testata.REC.PercRitAcc = c.percRitenuta;
    EXPECT_EQ(NomeModuloStampa(d, doc, 0, false, true), QString::fromUtf8(c.atteso));
  }
  DatiUscitaDoc vuoti;
  vuoti.Moduli = {};
  EXPECT_EQ(NomeModuloStampa(vuoti, Documento{}, 0, false, false), QStringLiteral("Vuoto"));
  EXPECT_EQ(NomeModuloStampa(vuoti, Documento{}, 0, false, true), QStringLiteral("Vuoto.Pdp"));
  vuoti.Moduli[2] = QStringLiteral("M3");
  EXPECT_EQ(NomeModuloStampa(vuoti, Documento{}, 0, true, true), QStringLiteral("M3_Pdf.Pdp"));
}

// "Crea anche il PDF" by the automatic-PDF parameter: "si, solo la prima volta che si stampa"
// only while the document was never output; "sempre, ad ogni stampa" always; only in the print
// mode.
TEST_F(ModuliUscitaTest, CreaAncheIlPdfSecondoIlParametro) {
  Rec_TestFatt2v nuovo, stampato;
  stampato.StampatoDoc3 = 1;
  PdfAutomatico = 1;
  EXPECT_TRUE(CreaAnchePdfDocumento(1, nuovo));
  EXPECT_FALSE(CreaAnchePdfDocumento(1, stampato));
  EXPECT_FALSE(CreaAnchePdfDocumento(6, nuovo));
  PdfAutomatico = 2;
  EXPECT_TRUE(CreaAnchePdfDocumento(1, stampato));
  PdfAutomatico = 0;
  EXPECT_FALSE(CreaAnchePdfDocumento(1, nuovo));
}

}  // namespace
}  // namespace qo

namespace qo {
namespace {

// The help page of the output window by operation and document type.
TEST(PaginaHelpUscitaTest, PerOperazioneETipo) {
  struct Caso {
    int modo, tipo;
    const char* pagina;
  };
  for (const Caso& c :
       {Caso{0, 1, "vendite\\esporta_fatture.html"}, Caso{0, 3, "vendite\\esporta_documenti.html"},
        Caso{0, 6, "acquisti\\esporta_documenti_acquisti.html"}, Caso{0, 30, ""},
        Caso{1, 1, "vendite\\stampa_fatture.html"}, Caso{1, 4, "vendite\\stampa_preventivi.html"},
        Caso{5, 7, "acquisti\\stampa_ordine_forn.html"}, Caso{4, 2, "vendite\\stampa_ddt.html"},
        Caso{9, 1, "vendite\\crea_file_filconad.html"},
        Caso{3, 1, "vendite\\crea_formato_ele_xml.html"}, Caso{6, 5, "vendite\\crea_doc_pdf.html"},
        Caso{7, 2, "vendite\\invia_doc_mail.html"}, Caso{1, 30, ""}}) {
    SCOPED_TRACE(c.pagina);
    EXPECT_EQ(PaginaHelpUscita(c.modo, c.tipo), QString::fromUtf8(c.pagina));
  }
}

}  // namespace
}  // namespace qo
