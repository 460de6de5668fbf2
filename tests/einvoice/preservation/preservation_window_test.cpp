// The preservation window driven as a person drives it from the menu: the search lists the
// year's invoices (a paper invoice in the list but not among those to preserve, an invoice
// without its file "non regolare", one already preserved unticked), the report and the index
// are written for the ticked invoices, the index goes to the signature window, and archiving
// records the preservation phase only for the invoices the index lists.

#include "documents/store_test_support.h"
#include "documents/store/document.h"
#include "documents/store/document_io.h"
#include "documents/store/document_numbering.h"
#include "documents/store/document_records.h"
#include "documents/store/store_files.h"
#include "einvoice/data/phase_record.h"
#include "einvoice/einvoice_commands.h"
#include "einvoice/phases/signature_dispatch.h"
#include "einvoice/preservation/preservation.h"
#include "einvoice/preservation/preservation_window.h"
#include "foundation/globals.h"
#include "foundation/settings/multi_user_settings.h"
#include "foundation/settings/system_settings.h"
#include "platform/file_io.h"
#include "platform/grid.h"
#include "support/ui_helpers.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>

#include <gtest/gtest.h>

namespace qo {
namespace {

using test::Clicca;
using test::Controllo;

// One row of the test archive. SetUp turns it into a stored document and, for electronic invoices,
// a phase record and possibly an XML file.
struct FatturaProva {
  int numero;
  bool elettronica;
  bool conFile;       // its XML is in the year folder
  bool conservata;    // the preservation phase is already recorded
  const char* cliente;
};

// Only 1 and 5 are ready to be preserved: 2 lacks its file, 3 is on paper and 4 is already
// preserved. The tests count on these numbers and on their order, so a change here alters the
// expected captions, ticks and totals.
const FatturaProva kFatture[] = {
    {1, true, true, false, "Rossi & Figli S.r.l."},
    {2, true, false, false, "Bianchi Forniture"},
    {3, false, false, false, "Verdi Carta"},
    {4, true, true, true, "Neri Impianti"},
    {5, true, true, false, "Società Gialli"},
};

// The number is padded to five digits, so 1 gives IT01234567890_00001.xml.
QString NomeXmlConservato(int n) {
  return QStringLiteral("IT01234567890_%1.xml").arg(n, 5, 10, QLatin1Char('0'));
}

// Builds a real archive with the five invoices and sets the globals the window reads. Tests
// register a handler under the window's name, which drives the dialog while ApriConservazione is
// running, and then check files, records and messages.
class FinestraConservazione : public test::ArchivioDocTest {
 protected:
  void SetUp() override {
    ArchivioDocTest::SetUp();
    DirFattureElettroniche = Percorso(QStringLiteral("FattureXml"));
    cartellaAnno_ = CartellaAnnoFE(2024);
    ASSERT_TRUE(QDir().mkpath(cartellaAnno_));
    FeConservazioneOk = true;
    FeFirmaDigitaleOk = false;
    ImpostaBollettario(0);
    CreaArchivioVuoto();
    for (const FatturaProva& f : kFatture) {
      Documento doc;
      doc.Tipo = TipoDocFattura;
      doc.Anno = 2024;
      doc.Bollettario = 0;
      doc.Numero = f.numero;
      doc.Chiave = ChiaveDocAzzerata();
      // The customer number, 101 to 105, is written both in the key and in the header, and the two
      // must agree.
      doc.Chiave.REC.NOMECLIFATT = 100 + f.numero;
      doc.Testata = TestataDocNuova();
      Rec_TestFatt2v& t = doc.Testata.REC;
      t.NomeDoc = QStringLiteral("Fattura");
      t.NOMECLIFATT = 100 + f.numero;
      t.NUM_FATT = f.numero;
      t.ALFN_FATT2 = QString::number(f.numero);
      t.DGG = 10;
      t.DMM = 3;
      t.DAA = 2024;
      // The names in the table are UTF-8 literals and one has an accent, so they need fromUtf8.
      t.DestFattNom1 = QString::fromUtf8(f.cliente);
      t.PartitaIva = QStringLiteral("0987654321%1").arg(f.numero);
      // The amounts stay consistent with 22% tax: invoice 5 has 500 taxable, 110 tax and 610 in
      // total. The single line below uses the same taxable amount as its price.
      t.TOT_IMPONIBILE = 100.0 * f.numero;
      t.TOT_IMPOSTA = 22.0 * f.numero;
      t.TOT_FATTURA = 122.0 * f.numero;
      t.FatturaPaOk = f.elettronica;
      // The document keeps the XML name without its four-character extension, while the phase
      // record below keeps it whole. Paper invoices have no name at all.
      t.nf_Xml = f.elettronica ? NomeXmlConservato(f.numero).chopped(4) : QString();
      Rec_DettFatt2v riga;
      riga.CodArt = QStringLiteral("ART");
      riga.DSCR = QStringLiteral("Consulenza");
      riga.QTA1 = 1;
      riga.PRZ = t.TOT_IMPONIBILE;
      riga.IVA3 = 22;
      doc.Righe.Accoda(riga);
      ASSERT_TRUE(ScriviDocumento(doc, false, true)) << f.numero;
      // The number as the documents print it (the numbering's own format).
      numeri_[f.numero] = NumeroDocStampa(t);
      // A paper invoice gets neither a phase record nor an entry in record_, which therefore holds
      // only 1, 2, 4 and 5.
      if (!f.elettronica) continue;
      // FasiDocCorrente is a global reused on each pass, so it has to start blank. Otherwise
      // invoice 5 would inherit the fileFase5 value "vecchio.tsr" set for invoice 4.
      FasiDocCorrente = RecFasiDocXml();
      FasiDocCorrente.fase1 = true;
      FasiDocCorrente.numero = QString::number(f.numero);
      FasiDocCorrente.data = QStringLiteral("10/03/2024");
      FasiDocCorrente.fileXml = NomeXmlConservato(f.numero);
      FasiDocCorrente.fase5 = f.conservata;
      if (f.conservata) FasiDocCorrente.fileFase5 = QStringLiteral("vecchio.tsr");
      record_[f.numero] = NomeFileFasiDoc(doc, cartellaAnno_);
      ASSERT_TRUE(ScriviFasiDocXml(record_[f.numero]));
      // Invoice 2 has a phase record but no file, which is the state the window reports as "non
      // regolare".
      if (f.conFile)
        ASSERT_TRUE(platform::SalvaFileIntero(
            PercorsoInAnno(NomeXmlConservato(f.numero)),
            QByteArray("<FatturaElettronica n=\"") + QByteArray::number(f.numero) + "\"/>"));
    }
    AzzeraStatoFasiFE();
    // The editor holds a document of another type and year: the window works on the type and
    // year it is opened on.
    TipoDocAttivo = 2;
    AnnoDocAttivo = 2019;
    CognomeRespConservazione = QStringLiteral("Rossi");
    NomeRespConservazione = QStringLiteral("Maria");
    EnteRespConservazione.clear();
    RespConservazioneFisicaOk = true;
    IndiceConservazioneXmlOk = true;
    // Preparation must show no message, because the tests search the same list for what the window
    // says.
    ASSERT_TRUE(porta().messaggi.empty()) << porta().testiMostrati().join(u'\n').toStdString();
  }

  QString PercorsoInAnno(const QString& nome) const { return cartellaAnno_ + QLatin1Char('/') + nome; }

  // Reads the record from disk each time, so it shows what was really saved. It overwrites the
  // global FasiDocCorrente and hands back a copy. Use it only for electronic invoices: for any
  // other number, record_[n] would add an empty path.
  RecFasiDocXml Record(int n) {
    LeggiFasiDocXml(record_[n]);
    return FasiDocCorrente;
  }

  static QListWidget* CheckList(QDialog& d) {
    return Controllo<QListWidget>(d, QStringLiteral("CheckListBox_Documenti"));
  }
  static QStringList Voci(QDialog& d) {
    QStringList v;
    for (int i = 0; i < CheckList(d)->count(); ++i) v << CheckList(d)->item(i)->text();
    return v;
  }
  // The ticks come in list order and not by invoice number: positions 0 to 3 stand for invoices 1,
  // 2, 4 and 5.
  static std::vector<bool> Spunte(QDialog& d) {
    std::vector<bool> s;
    for (int i = 0; i < CheckList(d)->count(); ++i) s.push_back(CheckList(d)->item(i)->checkState() == Qt::Checked);
    return s;
  }
  // Uses isVisibleTo, which tells whether the control would show if the dialog were shown, so the
  // answer does not depend on the dialog itself being on screen.
  static bool Visibile(QDialog& d, const char* nome) {
    return Controllo<QWidget>(d, QString::fromLatin1(nome))->isVisibleTo(&d);
  }

  QString cartellaAnno_;
  // Both maps are keyed by invoice number: the path of the phase record, and the number as it is
  // printed in the captions.
  std::map<int, QString> record_;
  std::map<int, QString> numeri_;
};

TEST_F(FinestraConservazione, LaRicercaElencaLeFattureEPreparaQuelleDaConservare) {
  // The handler only runs once ApriConservazione opens the window, so everything it captures by
  // reference must still be alive at that call.
  porta().gestori[QStringLiteral("FormShaXml")] = [&](QDialog& d) {
    EXPECT_TRUE(d.windowTitle().endsWith(QStringLiteral("Conservazione documenti in formato elettronico")));
    EXPECT_TRUE(Visibile(d, "Button_Ricerca"));
    EXPECT_FALSE(Visibile(d, "Button_Avanti"));
    EXPECT_EQ(Controllo<QLineEdit>(d, QStringLiteral("Edit_Anno"))->text(), QStringLiteral("2024"));
    Clicca(d, QStringLiteral("Button_Ricerca"));
    auto* griglia = Controllo<platform::Griglia>(d, QStringLiteral("StringGrid_Documenti"));
    // One heading row plus the five invoices. In this archive grid row n therefore holds invoice
    // n.
    ASSERT_EQ(griglia->rowCount(), 6);
    EXPECT_EQ(griglia->Cella(ColConsFatt, 0), QStringLiteral("Fatt"));
    EXPECT_EQ(griglia->Cella(ColConsXml, 3), QString());  // the paper invoice
    EXPECT_EQ(griglia->Cella(ColConsXml, 1), QStringLiteral("Si"));
    EXPECT_EQ(griglia->Cella(ColConsFileDaConservare, 1), PercorsoInAnno(NomeXmlConservato(1)));
    EXPECT_EQ(griglia->Cella(ColConsNomeDestinatario, 1), QStringLiteral("Rossi & Figli S.r.l."));
    EXPECT_EQ(griglia->Cella(ColConsCodiceDestinatario, 1), QStringLiteral("09876543211"));
    // Four electronic invoices in the check list: the paper one only in the grid.
    const QStringList voci = Voci(d);
    ASSERT_EQ(voci.size(), 4);
    // The number before the bar is the grid row, so the entries go 1, 2, 4, 5 with a gap where the
    // paper invoice stands. RigaDaVoceConservazione reads that number back from the text.
    EXPECT_EQ(voci[0], QStringLiteral("1 | doc. %1/A del 10/03/2024 di Rossi & Figli S.r.l.").arg(numeri_[1]));
    EXPECT_EQ(voci[1], QStringLiteral("2 | >>> non regolare <<< doc. %1/A del 10/03/2024 di Bianchi Forniture").arg(numeri_[2]));
    EXPECT_EQ(voci[2], QStringLiteral("4 | >>> già conservato <<< doc. %1/A del 10/03/2024 di Neri Impianti").arg(numeri_[4]));
    // Invoice 2 without a file and invoice 4 already preserved start unticked, while 1 and 5 start
    // ticked.
    EXPECT_EQ(Spunte(d), (std::vector<bool>{true, false, false, true}));
    EXPECT_EQ(Controllo<QLabel>(d, QStringLiteral("Label_Messaggio"))->text(),
              QStringLiteral("Attenzione! Manca un documento"));
    // Two ticked out of the four electronic invoices. The other title counts all five, including
    // the paper one.
    EXPECT_EQ(Controllo<QGroupBox>(d, QStringLiteral("GroupBox_CheckList"))->title(),
              QStringLiteral(" 2/4 documenti, scegliere quelli di cui si vuole creare il lotto "));
    EXPECT_EQ(Controllo<QGroupBox>(d, QStringLiteral("GroupBox_Elenco"))->title(),
              QStringLiteral(" Elenco documenti trovati (5) "));
    EXPECT_TRUE(Visibile(d, "Button_Avanti"));
    Clicca(d, QStringLiteral("Button_Chiudi"));
  };
  ApriConservazione(1, 2024);
  // Without this check a window that never opened would let the test pass, because none of the
  // expectations inside the handler would have run.
  EXPECT_EQ(porta().gestoriChiamati.count(QStringLiteral("FormShaXml")), 1u);
  // The window was opened on type 1 and year 2024, and the editor's own type and year must be as
  // they were before.
  EXPECT_EQ(TipoDocAttivo, 2);
  EXPECT_EQ(AnnoDocAttivo, 2019);
}

TEST_F(FinestraConservazione, RapportoIndiceFirmaEArchiviazioneSoloDeiDocumentiNellIndice) {
  // The file lies outside the year folder, so finding it there at the end proves that archiving
  // copied it.
  const QString marca = Percorso(QStringLiteral("marca.tsr"));
  ASSERT_TRUE(platform::SalvaFileIntero(marca, "marca temporale"));
  QString indice;
  porta().gestori[QStringLiteral("FormShaXml")] = [&](QDialog& d) {
    auto& f = static_cast<TFormShaXml&>(d);
    Clicca(d, QStringLiteral("Button_Ricerca"));
    // The person also ticks the invoice whose file is missing.
    CheckList(d)->item(1)->setCheckState(Qt::Checked);
    Clicca(d, QStringLiteral("Button_Avanti"));
    EXPECT_EQ(f.Passo(), 2);
    EXPECT_TRUE(Visibile(d, "Button_CreaRapporto"));
    Clicca(d, QStringLiteral("Button_CreaRapporto"));
    EXPECT_TRUE(QFileInfo::exists(f.PercorsoRapporto()));
    EXPECT_EQ(QFileInfo(f.PercorsoRapporto()).fileName(),
              QStringLiteral("Rapporto_di_Versamento_Vendite_001_Anno_2024.Xml"));
    Clicca(d, QStringLiteral("Button_Avanti"));
    EXPECT_EQ(f.Passo(), 3);
    // The signature button must stay hidden until an index has been created; it is checked again
    // after the creation.
    EXPECT_FALSE(Visibile(d, "Button_FirmaIndice"));
    Clicca(d, QStringLiteral("Button_CreaIndice"));
    // The path is kept in a variable outside the handler, because the index is validated and read
    // back after the window has closed.
    indice = f.PercorsoIndice();
    EXPECT_EQ(QFileInfo(indice).fileName(), QStringLiteral("File_di_chiusura_Vendite_001_Anno_2024.Xml"));
    ASSERT_TRUE(QFileInfo::exists(indice));
    EXPECT_TRUE(porta().testiMostrati().contains(
        QStringLiteral("Errore: Per i seguenti numeri progressivi (2) non è stato trovato il file documento")));
    EXPECT_FALSE(Controllo<QPlainTextEdit>(d, QStringLiteral("Memo_Indice"))->toPlainText().isEmpty());
    // Signing: the signature window in its index mode, on the index file.
    EXPECT_TRUE(Visibile(d, "Button_FirmaIndice"));
    // The handler for the second window has to be in place before the click that opens it. It
    // rejects the dialog, so the index goes on to archiving unsigned.
    porta().gestori[QStringLiteral("FormF23Xml")] = [&](QDialog& firma) {
      EXPECT_EQ(Controllo<QLineEdit>(firma, QStringLiteral("Edit_File2"))->text(), indice);
      EXPECT_TRUE(firma.windowTitle().startsWith(QStringLiteral("Firma digitale del'Indice PdA ")));
      firma.reject();
    };
    Clicca(d, QStringLiteral("Button_FirmaIndice"));
    // Archiving with the time-validated file.
    porta().fileScelti.push_back(marca);
    Clicca(d, QStringLiteral("Button_ArchiviaIndice"));
    EXPECT_TRUE(Visibile(d, "Edit_FileValidazione"));
    EXPECT_EQ(Controllo<QLineEdit>(d, QStringLiteral("Edit_FileValidazione"))->text(), QStringLiteral("marca.tsr"));
    Clicca(d, QStringLiteral("Button_Chiudi"));
  };
  ApriConservazione(1, 2024);
  // An ASSERT inside the handler leaves only the handler, and the test goes on. This check stops
  // it here if the index was never reached.
  ASSERT_FALSE(indice.isEmpty());
  // The index lists the two invoices whose file exists, and validates.
  if (test::OracoliPresenti()) {
    QProcess p;
    p.start(QStringLiteral("xmllint"),
            {QStringLiteral("--nonet"), QStringLiteral("--noout"), QStringLiteral("--schema"),
             test::PercorsoOracolo(QStringLiteral("sincro/Unisincro_vers.02.xsd")), indice});
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  }
  std::vector<VoceIndice> voci;
  // The index is read back with the program's own reader, and its two entries must follow the
  // order of the list: 1, then 5.
  ASSERT_TRUE(LeggiFileIndice(indice, voci));
  ASSERT_EQ(voci.size(), 2u);
  EXPECT_EQ(voci[0].nome, NomeXmlConservato(1));
  EXPECT_EQ(voci[1].nome, NomeXmlConservato(5));
  // Phase 5 for the invoices written into the index, never for the one left out.
  EXPECT_TRUE(Record(1).fase5);
  EXPECT_EQ(Record(1).fileFase5, QStringLiteral("marca.tsr"));
  EXPECT_TRUE(Record(5).fase5);
  EXPECT_FALSE(Record(2).fase5);
  EXPECT_TRUE(QFileInfo::exists(PercorsoInAnno(QStringLiteral("marca.tsr"))));
  const QStringList testi = porta().testiMostrati();
  EXPECT_TRUE(testi.contains(QStringLiteral("Archiviazione terminata. Archiviati i documenti: 1  + 5")))
      << testi.join(u'\n').toStdString();
  // Only the beginning is compared, because the message goes on after this text. Invoice 2 was
  // ticked but is not in the index, so archiving names it and leaves it without the phase.
  EXPECT_TRUE(std::any_of(testi.begin(), testi.end(), [](const QString& t) {
    return t.startsWith(QStringLiteral("Errore: Per i seguenti numeri progressivi (2) il file documento non è nell’Indice PdA"));
  })) << testi.join(u'\n').toStdString();
}

TEST_F(FinestraConservazione, UnFileCambiatoDopoLIndiceNonVieneArchiviato) {
  porta().gestori[QStringLiteral("FormShaXml")] = [&](QDialog& d) {
    Clicca(d, QStringLiteral("Button_Ricerca"));
    // The two steps forward pass over the report without creating it, so the index does not depend
    // on the report having been written.
    Clicca(d, QStringLiteral("Button_Avanti"));
    Clicca(d, QStringLiteral("Button_Avanti"));
    Clicca(d, QStringLiteral("Button_CreaIndice"));
    // The file still exists under the same name but its content no longer matches the digest in
    // the index, so invoice 5 must be refused while invoice 1 goes through.
    ASSERT_TRUE(platform::SalvaFileIntero(PercorsoInAnno(NomeXmlConservato(5)), "<cambiato/>"));
    porta().fileScelti.push_back(Percorso(QStringLiteral("marca.tsr")));
    ASSERT_TRUE(platform::SalvaFileIntero(Percorso(QStringLiteral("marca.tsr")), "m"));
    Clicca(d, QStringLiteral("Button_ArchiviaIndice"));
    Clicca(d, QStringLiteral("Button_Chiudi"));
  };
  ApriConservazione(1, 2024);
  EXPECT_TRUE(Record(1).fase5);
  EXPECT_FALSE(Record(5).fase5);
  // Of the two invoices in the index only one is archived, which selects the singular form of the
  // message.
  EXPECT_TRUE(porta().testiMostrati().contains(QStringLiteral("Archiviazione terminata. Archiviato un solo documento")));
}

TEST_F(FinestraConservazione, SenzaFileSceltoNonArchiviaENessunaSpuntaNonArchiviaNulla) {
  porta().gestori[QStringLiteral("FormShaXml")] = [&](QDialog& d) {
    Clicca(d, QStringLiteral("Button_Ricerca"));
    Clicca(d, QStringLiteral("Button_Avanti"));
    Clicca(d, QStringLiteral("Button_Avanti"));
    Clicca(d, QStringLiteral("Button_CreaIndice"));
    auto& f = static_cast<TFormShaXml&>(d);
    // Cancelling the file choice does nothing.
    f.ArchiviaIndiceClick();
    EXPECT_FALSE(Visibile(d, "Edit_FileValidazione"));
    // With no item ticked, archiving records nothing.
    for (int i = 0; i < CheckList(d)->count(); ++i) CheckList(d)->item(i)->setCheckState(Qt::Unchecked);
    ASSERT_TRUE(platform::SalvaFileIntero(Percorso(QStringLiteral("marca.tsr")), "m"));
    porta().fileScelti.push_back(Percorso(QStringLiteral("marca.tsr")));
    f.ArchiviaIndiceClick();
    Clicca(d, QStringLiteral("Button_Chiudi"));
  };
  ApriConservazione(1, 2024);
  // Covers both attempts, the cancelled one and the one without ticks: neither may record phase 5.
  EXPECT_FALSE(Record(1).fase5);
  EXPECT_TRUE(porta().testiMostrati().contains(QStringLiteral(">>> Nessun documento Archiviato <<<")));
}

TEST_F(FinestraConservazione, IlResponsabileCambiatoVieneSalvatoAllaChiusura) {
  porta().gestori[QStringLiteral("FormShaXml")] = [&](QDialog& d) {
    EXPECT_EQ(Controllo<QLineEdit>(d, QStringLiteral("Edit_CognomeResp"))->text(), QStringLiteral("Rossi"));
    // The handler only edits the controls and closes the window, with no explicit save, so the
    // saving has to come from closing.
    Controllo<QLineEdit>(d, QStringLiteral("Edit_CognomeResp"))->setText(QStringLiteral("Verdi"));
    Controllo<QCheckBox>(d, QStringLiteral("CheckBox_PersonaFisica"))->setChecked(false);
    Controllo<QLineEdit>(d, QStringLiteral("Edit_Ente"))->setText(QStringLiteral("Archivi & Conservazione S.p.A."));
    Clicca(d, QStringLiteral("Button_Chiudi"));
  };
  ApriConservazione(1, 2024);
  // The globals are given values different from those expected, so the checks pass only if
  // LoadMulti really reads the new ones back from the saved settings.
  CognomeRespConservazione.clear();
  EnteRespConservazione.clear();
  RespConservazioneFisicaOk = true;
  LoadMulti();
  EXPECT_EQ(CognomeRespConservazione, QStringLiteral("Verdi"));
  EXPECT_EQ(EnteRespConservazione, QStringLiteral("Archivi & Conservazione S.p.A."));
  EXPECT_FALSE(RespConservazioneFisicaOk);
}

TEST_F(FinestraConservazione, CambiareAnnoPuntaIFileAllaCartellaDelNuovoAnno) {
  porta().gestori[QStringLiteral("FormShaXml")] = [&](QDialog& d) {
    auto& f = static_cast<TFormShaXml&>(d);
    auto* anno = Controllo<QLineEdit>(d, QStringLiteral("Edit_Anno"));
    anno->setText(QStringLiteral("2023"));
    // Setting the text from code does not emit editingFinished, which Qt sends when a person
    // presses Enter or leaves the field, so the test emits it itself.
    emit anno->editingFinished();
    // Both the folder and the year in the file name must follow the new year. A stale folder would
    // put the 2023 index among the files of 2024.
    EXPECT_EQ(QFileInfo(f.PercorsoIndice()).absolutePath(), QFileInfo(CartellaAnnoFE(2023)).absoluteFilePath());
    EXPECT_EQ(QFileInfo(f.PercorsoIndice()).fileName(), QStringLiteral("File_di_chiusura_Vendite_001_Anno_2023.Xml"));
    // All the test invoices are from 2024, so a search on 2023 has to find nothing and say so in
    // the title.
    Clicca(d, QStringLiteral("Button_Ricerca"));
    EXPECT_EQ(Controllo<QGroupBox>(d, QStringLiteral("GroupBox_Elenco"))->title(),
              QStringLiteral(" Nessun documento trovato "));
    Clicca(d, QStringLiteral("Button_Chiudi"));
  };
  ApriConservazione(1, 2024);
}

TEST_F(FinestraConservazione, IRecordCdxSenzaFatturaElencataSonoDuplicati) {
  const QString noto = record_[1];
  // The three files cover a number with no invoice in the same year, a record of an earlier year,
  // and one with another prefix that must not be reported in either call.
  for (const char* n : {"FT-2024-A-99-Sconosciuto-.cdx", "FT-2023-A-1-Vecchio-.cdx", "FF-2024-A-1-Fornitore-.cdx"})
    ASSERT_TRUE(platform::SalvaFileIntero(PercorsoInAnno(QString::fromLatin1(n)), "x"));
  QStringList noti;
  // Known paths are given in lower case with blanks around them, so the comparison has to ignore
  // both. The expected results keep the real case of the file names.
  for (const auto& [n, percorso] : record_) noti << QStringLiteral("  ") + percorso.toLower() + QStringLiteral(" ");
  // With the flag false only names of the given year are considered. With true, as in the next
  // call, the 2023 file is reported as well, and it comes first in the result.
  EXPECT_EQ(DuplicatiCdx(cartellaAnno_, QStringLiteral("FT"), 2024, QLatin1Char('A'), false, noti),
            QStringList{PercorsoInAnno(QStringLiteral("FT-2024-A-99-Sconosciuto-.cdx"))});
  EXPECT_EQ(DuplicatiCdx(cartellaAnno_, QStringLiteral("FT"), 2024, QLatin1Char('A'), true, noti),
            (QStringList{PercorsoInAnno(QStringLiteral("FT-2023-A-1-Vecchio-.cdx")),
                         PercorsoInAnno(QStringLiteral("FT-2024-A-99-Sconosciuto-.cdx"))}));
  // A known record has the same beginning as the unknown 2024 one, so it is missing from the
  // results because it is in noti and not because its name fails to match.
  EXPECT_TRUE(QFileInfo(noto).fileName().startsWith(QStringLiteral("FT-2024-A-")));
}

TEST(ConservazioneVoci, CaptionsERigheDelleVoci) {
  // These functions work on their arguments alone, so no window or archive is needed. A caption
  // without a leading number gives 0, which cannot be a document row because the grid's row 0 is
  // the heading.
  EXPECT_EQ(RigaDaVoceConservazione(QStringLiteral("12 | doc. 3/A del 01/01/2024 di X")), 12);
  EXPECT_EQ(RigaDaVoceConservazione(QStringLiteral("nessuna")), 0);
  EXPECT_EQ(MessaggioElencoConservazione(0, 0), QStringLiteral("Nessun documento elettronico trovato"));
  // The first argument is how many documents are missing: 3 uses the plural, while the search test
  // covers the singular. With none missing and some found the text is empty.
  EXPECT_EQ(MessaggioElencoConservazione(3, 5), QStringLiteral("Attenzione! Mancano 3 documenti"));
  EXPECT_EQ(MessaggioElencoConservazione(0, 5), QString());
  // The first number is how many are ticked and the second how many there are. With one document
  // the title uses the singular, and with none to preserve it becomes a plain sentence without
  // figures.
  EXPECT_EQ(TitoloCheckListConservazione(1, 1), QStringLiteral(" 1/1 documento da Conservare "));
  EXPECT_EQ(TitoloCheckListConservazione(0, 1), QStringLiteral(" Non esistono documenti da Conservare "));
  EsitoArchiviazione e;
  // Only the rejected rows are filled in, so two messages are due: one listing 7 and 9, joined by
  // two blanks and a plus, and then the one saying that nothing was archived.
  e.fuoriElenco = {7, 9};
  EXPECT_EQ(MessaggiArchiviazione(e),
            (QStringList{QStringLiteral("Per i seguenti numeri progressivi (7  + 9) non è stato possibile "
                                        "aggiornare il file archiviazione"),
                         QStringLiteral(">>> Nessun documento Archiviato <<<")}));
}

}  // namespace
}  // namespace qo
