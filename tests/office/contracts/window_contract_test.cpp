// The contracts window from a fresh data folder: a contract written in edit mode from the
// customers registry, saved and opened again for viewing; the lock held by another station;
// copy and paste of a whole contract; a save that cannot be written; damaged files; the
// single-holder option and hidden fields.

#include "office/contracts/contract_window.h"

#include "../../registry/standard_registries_fixture.h"
#include "foundation/dates/dates.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/multiuser/named_locks.h"
#include "foundation/settings/system_settings.h"
#include "office/contracts/contract_record.h"
#include "office/office_windows.h"
#include "platform/file_io.h"
#include "platform/grid.h"
#include "registry/archive/archive_options.h"
#include "support/scripted_port.h"
#include "support/ui_helpers.h"
#include "support/window_fit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace qo {
namespace {

using test::Clicca;
using test::Controllo;

// Drives the contracts window as a user would: SetUp sets the working date and puts one customer
// in the registry, Apri opens the window in a given mode and hands it to the test's function, and
// later checks look at the saved file, the yearly counter and the messages collected by the
// scripted port. Answers to questions are queued in that port before the click or the opening that
// asks them.
class FinestraContrattoTest : public test::RegistriStandardTest {
 protected:
  void SetUp() override {
    RegistriStandardTest::SetUp();
    // Set before ImpostaDataLavoro, so that the working date becomes 09/03/2024 on whatever day
    // the tests run; titles and new dates are checked against it.
    DataPcOk = false;
    DataRiferimento = QDateInDateTime(QDate(2024, 3, 9));
    ImpostaDataLavoro();
    SeparatoreMigliaia = 0;
    Aggiungi(ArchivioClienti, {{1, "Rossi Mario"},
                               {2, "e figli"},
                               {3, "Via Po 2"},
                               {4, "Torino"},
                               {5, "TO"},
                               {6, "10100"},
                               {9, "01234567890"},
                               {10, "RSSMRA70B01L219X"},
                               {30, "rossi@example.it"},
                               {59, "C.I. AB123"},
                               {71, "011 555"},
                               {72, "01/02/1970"},
                               {73, "Asti"}});
    ASSERT_TRUE(ControllaArchivioEsiste(AClienti7));
    ASSERT_NE(ArchivioClienti->PE, nullptr);
    cliente_ = ArchivioClienti->PE;
  }
  void TearDown() override {
    platform::ImpostaPuntoDiScrittura({});
    RegistriStandardTest::TearDown();
  }

  static QString Ordine() {
    // Two parts, each closed by a bar; the second is the text that the order button puts in
    // Edit13.
    return QStringLiteral("Contanti|Come da Ordine allegato N. 15 del 01/03/2024|");
  }
  // The handler is in place before the window opens and runs corpo on it. An ASSERT that fails
  // inside corpo leaves only corpo, so the window is still closed afterwards, with the result it
  // already had. The handler refers to locals of this call, so the tests open the window only
  // through here, where a new handler replaces the last. chiamato catches an opening that never
  // showed the window.
  void Apri(int modo, int numero, const std::function<void(TFormProposte&)>& corpo) {
    bool chiamato = false;
    porta().gestori[QStringLiteral("FormProposte")] = [&](QDialog& d) {
      chiamato = true;
      corpo(static_cast<TFormProposte&>(d));
      if (d.isVisible() || d.result() == 0) d.done(d.result());
    };
    // Mode 1 asks for editing and 0 for viewing; the year is 2024 throughout.
    ApriContratto(modo, QString(), QString(), Ordine(), cliente_, numero, 2024);
    EXPECT_TRUE(chiamato);
  }
  static int Contatore(int anno) {
    std::int32_t n = 0;
    LoadNumProgMulti(n, NomeContatoreContratti(anno), false);
    return n;
  }
  // Uses isHidden and not isVisible, because a field on a tab that is not in front is not visible
  // to Qt although nothing hid it.
  static bool Mostrato(const QWidget* w) { return !w->isHidden(); }
  // Asks the tab and not the page, since the tab widget itself hides the pages behind the current
  // one.
  static bool SchedaVisibile(const TFormProposte& f, QWidget* pagina) {
    return f.PageControl1->isTabVisible(f.PageControl1->indexOf(pagina));
  }

  // Not owned: it is the element that PE gives after the insert in SetUp, and every opening passes
  // it on as the customer.
  ELEM* cliente_ = nullptr;
};

TEST_F(FinestraContrattoTest, WrittenFromTheRegistrySavedAndOpenedAgainForViewing) {
  QString percorsoAtteso = PercorsoContratto(15, 2024);
  Apri(1, 15, [&](TFormProposte& f) {
    EXPECT_EQ(test::DifettiAdattamento(f), QStringList());
    EXPECT_EQ(f.Stato(), StatoContratto::Modifica);
    EXPECT_TRUE(Mostrato(f.BitBtn15_Sav));
    EXPECT_EQ(f.BitBtn15_Sav->text(), QStringLiteral("Salva ed esci"));
    EXPECT_FALSE(Mostrato(f.BitBtn_Mod));
    EXPECT_FALSE(Mostrato(f.BitBtn18_Apri));
    EXPECT_FALSE(Mostrato(f.BitBtn_RipArtc));  // no products from the document
    EXPECT_TRUE(Mostrato(f.BitBtn_RifOrd));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Contratto N.15 del 09/03/2024"));
    EXPECT_EQ(f.SpinEdit1_Num->value(), 15);
    EXPECT_EQ(f.NumberBox_Anno->value(), 2024);
    EXPECT_EQ(f.DateTimePicker4->date(), QDate(2024, 3, 9));
    // The goods-and-services labels, with their hidden fields.
    EXPECT_EQ(f.Label1_Titolo->text(), QStringLiteral("Contratto di Vendita Beni / Servizi"));
    EXPECT_EQ(f.Label49_DurataGiorni->text(), QStringLiteral("[...]"));
    EXPECT_FALSE(Mostrato(f.Edit14));
    EXPECT_TRUE(Mostrato(f.Edit3));

    // One click fills the first holder, the mail box and the internal code from the customer
    // passed to Apri; nothing has been typed so far.
    Clicca(f, QStringLiteral("BitBtn_RipDest"));
    EXPECT_EQ(f.Edit_cl[0][0]->text(), QStringLiteral("Rossi Mario e figli"));
    EXPECT_EQ(f.Edit_cl[0][1]->text(), QStringLiteral("Via Po 2"));
    EXPECT_EQ(f.Edit_cl[0][2]->text(), QStringLiteral("10100 Torino TO"));
    EXPECT_EQ(f.Edit_cl[0][3]->text(), QStringLiteral("011 555"));
    EXPECT_EQ(f.Edit_cl[0][4]->text(), QStringLiteral("01/02/1970"));
    EXPECT_EQ(f.Edit_cl[0][5]->text(), QStringLiteral("Asti"));
    EXPECT_EQ(f.Edit_cl[0][6]->text(), QStringLiteral("C.I. AB123"));
    EXPECT_EQ(f.Edit_cl[0][7]->text(), QStringLiteral("RSSMRA70B01L219X - P.IVA 01234567890"));
    EXPECT_EQ(f.Edit23_Mail->text(), QStringLiteral("rossi@example.it"));
    EXPECT_EQ(f.Label_CodInt->text(), QString::number(cliente_->CodiceInt));
    Clicca(f, QStringLiteral("BitBtn_RifOrd"));
    EXPECT_EQ(f.Edit13->text(), QStringLiteral("Come da Ordine allegato N. 15 del 01/03/2024"));
    test::Scrivi(f, QStringLiteral("Edit9_Propone"), QStringLiteral("Agenzia Centro"));
    f.CheckBox4->setChecked(true);
    test::Scrivi(f, QStringLiteral("Edit21"), QStringLiteral("Febbre gialla"));
    Clicca(f, QStringLiteral("BitBtn15_Sav"));  // "esci" is ticked: saved and closed
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
  });
  ASSERT_TRUE(QFile::exists(percorsoAtteso));
  EXPECT_EQ(Contatore(2024), 16);

  // A second window, so the contract it shows comes from the file written by the first. Viewing
  // keeps copy and Modifica but takes away save, clear and paste, and the groups are disabled so
  // that fields can be read and not changed.
  Apri(0, 15, [&](TFormProposte& f) {
    EXPECT_EQ(f.Stato(), StatoContratto::Visualizza);
    EXPECT_FALSE(Mostrato(f.BitBtn15_Sav));
    EXPECT_FALSE(Mostrato(f.BitBtn19_Azz));
    EXPECT_FALSE(Mostrato(f.BitBtn_Incolla));
    EXPECT_TRUE(Mostrato(f.BitBtn_Mod));
    EXPECT_TRUE(Mostrato(f.BitBtn_Copia));
    EXPECT_TRUE(Mostrato(f.BitBtn18_Apri));
    EXPECT_FALSE(f.GroupBox_Cl[0]->isEnabled());
    EXPECT_FALSE(f.GroupBox_Prop->isEnabled());
    EXPECT_EQ(f.Edit_cl[0][0]->text(), QStringLiteral("Rossi Mario e figli"));
    EXPECT_EQ(f.Edit_cl[0][7]->text(), QStringLiteral("RSSMRA70B01L219X - P.IVA 01234567890"));
    EXPECT_EQ(f.Edit13->text(), QStringLiteral("Come da Ordine allegato N. 15 del 01/03/2024"));
    EXPECT_EQ(f.Edit9_Propone->text(), QStringLiteral("Agenzia Centro"));
    EXPECT_TRUE(f.CheckBox4->isChecked());
    EXPECT_EQ(f.Edit21->text(), QStringLiteral("Febbre gialla"));
    EXPECT_EQ(f.Label_CodInt->text(), QString::number(cliente_->CodiceInt));
    EXPECT_EQ(f.DateTimePicker1->date(), QDate(2024, 3, 9));
    f.reject();
  });
}

TEST_F(FinestraContrattoTest, AContractLockedByAnotherStationOpensForViewingOnly) {
  ModoRete = true;
  NumPostazioni = 5;
  NumTentativiRete = 3;
  ScalaAttesaTentativi = 0.01;
  ASSERT_TRUE(CreaFileInfoMuCf(PercorsoArchivi(NomeInfoMuCf)));
  const QString percorso = PercorsoContratto(15, 2024);
  // One process plays both stations: NumPostazione and the user name say who is acting at each
  // call. Station 3 takes the lock as Anna, then the window runs as station 2.
  NumPostazione = 3;
  NomeUtentePostazione = QStringLiteral("Anna");
  ASSERT_TRUE(BloccaArchivio(percorso, QStringLiteral("Contratto")));
  NumPostazione = 2;
  NomeUtentePostazione = QStringLiteral("Mario");

  // Queued before the opening, as the question comes while the window opens; 2 refuses another
  // try, and the window falls back from editing to viewing.
  porta().Rispondi(2);  // "Riprovare": no
  Apri(1, 15, [&](TFormProposte& f) {
    EXPECT_EQ(f.Stato(), StatoContratto::Visualizza);
    EXPECT_FALSE(Mostrato(f.BitBtn15_Sav));
    EXPECT_TRUE(Mostrato(f.Label_Rete));
    EXPECT_TRUE(f.Label_Rete->text().isEmpty());
    EXPECT_TRUE(f.PercorsoBloccato().isEmpty());
    // Station 3 lets it go: "Modifica" takes it.
    NumPostazione = 3;
    EXPECT_TRUE(SbloccaArchivio(percorso));
    // Back to station 2 before the click, or the lock would be asked for in the name of station 3.
    NumPostazione = 2;
    Clicca(f, QStringLiteral("BitBtn_Mod"));
    EXPECT_EQ(f.Stato(), StatoContratto::Modifica);
    EXPECT_EQ(f.Label_Rete->text(), QStringLiteral("Bloccato:  ") + percorso);
    // A change of number leaves the contract and its lock.
    f.SpinEdit1_Num->setValue(16);
    // Closed is a state of its own: no contract is shown, the lock is given back at once, and
    // number 16 is loaded only when the open button is pressed.
    EXPECT_EQ(f.Stato(), StatoContratto::Chiuso);
    EXPECT_TRUE(f.PercorsoBloccato().isEmpty());
    EXPECT_FALSE(SchedaVisibile(f, f.TabSheet_Prop));
    EXPECT_FALSE(Mostrato(f.GroupBox_Rif));
    EXPECT_TRUE(Mostrato(f.BitBtn18_Apri));
    EXPECT_TRUE(Mostrato(f.SpeedButton1));
    f.reject();
  });
  // One question in the whole run: neither Modifica on the freed lock nor the change of number
  // asked anything.
  EXPECT_EQ(porta().testiMostrati(),
            QStringList(QStringLiteral("L'Archivio Contratto risulta occupato dalla postazione "
                                       "N° 3 - Anna. Riprovare")));
  // Nothing is left held: another station takes it at once.
  NumPostazione = 3;
  EXPECT_TRUE(BloccoNominatoSemplice(percorso));
}

TEST_F(FinestraContrattoTest, ACopiedContractIsPastedWholeUnderAnotherNumber) {
  DatiContratto d;
  d.NumProtocollo = 15;
  d.DataRif = QDateInDateTime(QDate(2024, 2, 1));
  d.DataConferma = d.DataDal = d.DataAl = QDateInDateTime(QDate(2024, 2, 5));
  d.Operatore = QStringLiteral("Giulia");
  d.Clienti[0].Nome = QStringLiteral("Rossi Mario");
  d.Clienti[2].Documento = QStringLiteral("Passaporto X1");
  d.Denominazione = QStringLiteral("Crociera");
  // Row 0 of both tables holds the headings, so the data starts at row 1. Payment row 6 is filled
  // on purpose: it is one of the two that share a packed line in the file.
  d.Importi[0] = {QStringLiteral("Descrizione Prodotti"), QStringLiteral("Prezzo Unitario"),
                  QStringLiteral("Quantità"), QStringLiteral("Importo")};
  d.Importi[1] = {QStringLiteral("Quota"), QStringLiteral("1.000,00"), QStringLiteral("2"),
                  QStringLiteral("2.000,00")};
  d.Totale = QStringLiteral("2.000,00");
  d.Pagamenti[0] = {QStringLiteral("Descrizione"), QStringLiteral("Info"),
                    QStringLiteral("Pagamento"), QStringLiteral("DATA"), QStringLiteral("IMPORTO")};
  d.Pagamenti[6] = {QStringLiteral("SALDO"), QStringLiteral("Ven"), QStringLiteral("Bonifico"),
                    QStringLiteral("05/04/2024"), QStringLiteral("2.000,00")};
  d.DocVisto = true;
  d.Email = QStringLiteral("rossi@example.it");
  d.Etichette = EtichetteDaLista(QString(), false);
  ASSERT_TRUE(SalvaContratto(PercorsoContratto(15, 2024), d));

  Apri(1, 15, [&](TFormProposte& f) {
    EXPECT_EQ(f.Edit2_Operatore->text(), QStringLiteral("Giulia"));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Contratto N.15 del 01/02/2024"));
    Clicca(f, QStringLiteral("BitBtn_Copia"));
    EXPECT_TRUE(QFile::exists(PercorsoCopiaContratto()));
    // The new number closes contract 15, but the copy has a file of its own and outlasts that.
    // Contract 16 has no file and opens empty for viewing, where paste is not offered, so Modifica
    // comes first.
    f.SpinEdit1_Num->setValue(16);
    Clicca(f, QStringLiteral("BitBtn18_Apri"));
    EXPECT_EQ(f.Stato(), StatoContratto::Visualizza);
    EXPECT_TRUE(f.Edit2_Operatore->text().isEmpty());
    Clicca(f, QStringLiteral("BitBtn_Mod"));
    ASSERT_EQ(f.Stato(), StatoContratto::Modifica);
    const QDate dataRif = f.DateTimePicker1->date();
    Clicca(f, QStringLiteral("BitBtn_Incolla"));
    EXPECT_EQ(f.SpinEdit1_Num->value(), 16);
    EXPECT_EQ(f.DateTimePicker1->date(), dataRif);
    EXPECT_EQ(f.Edit2_Operatore->text(), QStringLiteral("Giulia"));
    // Column first, then row: this is Pagamenti[6][4].
    EXPECT_EQ(platform::TestoCella(*f.StringGrid2_Pag, 4, 6), QStringLiteral("2.000,00"));
    EXPECT_TRUE(f.CheckBox3->isChecked());
    // Without the tick the same button saves and leaves the window in editing, so the test has to
    // close it itself.
    f.CheckBox_Esci->setChecked(false);
    Clicca(f, QStringLiteral("BitBtn15_Sav"));
    EXPECT_EQ(f.Stato(), StatoContratto::Modifica);  // "Salva e continua" stays
    f.reject();
  });
  DatiContratto d15, d16;
  bool errore = false;
  ASSERT_EQ(LeggiFileContratto(PercorsoContratto(15, 2024), d15, false, errore),
            EsitoLetturaContratto::Letto);
  ASSERT_EQ(LeggiFileContratto(PercorsoContratto(16, 2024), d16, false, errore),
            EsitoLetturaContratto::Letto);
  EXPECT_FALSE(errore);
  EXPECT_EQ(d16.NumProtocollo, 16);
  QStringList r15 = RigheFileContratto(d15), r16 = RigheFileContratto(d16);
  // Only the first line, the number, is left out. The second holds the reference date and is
  // compared as well, so contract 16 must have been saved with 01/02/2024, the date the paste left
  // in the window.
  r15.removeFirst();
  r16.removeFirst();
  EXPECT_EQ(r16, r15);
  EXPECT_EQ(Contatore(2024), 17);
}

TEST_F(FinestraContrattoTest, ASaveThatCannotBeWrittenIsReportedAndKeepsTheCounter) {
  // A known start: saving 40 would raise the counter to 41, so 12 at the end shows that it was not
  // touched.
  ASSERT_TRUE(ImpostaContatoreContratti(12, 2024));
  // The disk refuses the contract file as a full disk would.
  platform::ImpostaPuntoDiScrittura([](const QString& percorso, qint64) {
    // Only paths with this number are refused. The counter file could still be written, so its
    // staying at 12 is the window's doing and not the hook's.
    return !percorso.contains(QStringLiteral("R0000040"));
  });
  Apri(1, 40, [&](TFormProposte& f) {
    ASSERT_EQ(f.Stato(), StatoContratto::Modifica);
    test::Scrivi(f, QStringLiteral("Edit2_Operatore"), QStringLiteral("Giulia"));
    Clicca(f, QStringLiteral("BitBtn15_Sav"));
    // The exit box is ticked at opening, so a save that worked would have closed with Accepted.
    // Here the window stays in editing with the typed text, ready for another try.
    EXPECT_NE(f.result(), int(QDialog::Accepted));
    EXPECT_EQ(f.Stato(), StatoContratto::Modifica);
    EXPECT_EQ(f.Edit2_Operatore->text(), QStringLiteral("Giulia"));
    ASSERT_EQ(porta().messaggi.size(), 1u);
    EXPECT_TRUE(porta().messaggi[0].testo.startsWith(
        QStringLiteral("Errore: Impossibile salvare il contratto nel file ") +
        PercorsoContratto(40, 2024)))
        << porta().messaggi[0].testo.toStdString();
    f.reject();
  });
  EXPECT_FALSE(QFile::exists(PercorsoContratto(40, 2024)));
  EXPECT_EQ(Contatore(2024), 12);
}

TEST_F(FinestraContrattoTest, DamagedFilesAreReportedAndNeverOverwritten) {
  // Bad numbers: read as 0 and reported once.
  DatiContratto d;
  d.NumProtocollo = 15;
  d.DataRif = QDateInDateTime(QDate(2024, 2, 1));
  d.Operatore = QStringLiteral("Giulia");
  QStringList righe = RigheFileContratto(d);
  righe[8] = QStringLiteral("ieri");  // DataConferma
  // The folder is made by hand because these lines go to disk without SalvaContratto, which would
  // make it.
  ASSERT_TRUE(QDir().mkpath(QFileInfo(PercorsoContratto(15, 2024)).absolutePath()));
  ASSERT_TRUE(platform::SalvaRigheTesto(PercorsoContratto(15, 2024), righe));
  Apri(0, 15, [&](TFormProposte& f) {
    EXPECT_EQ(f.Edit2_Operatore->text(), QStringLiteral("Giulia"));
    f.reject();
  });
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("Dati numerici errati")));
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("LoadDati")));
  porta().messaggi.clear();

  // A contract that is there but cannot be read: said, and never replaced.
  ASSERT_TRUE(QDir().mkpath(PercorsoContratto(17, 2024)));
  // A folder stands at the path of contract 17, so it exists but cannot be read as a file. The
  // first message comes while the window opens, before this function runs.
  Apri(1, 17, [&](TFormProposte& f) {
    ASSERT_EQ(porta().messaggi.size(), 1u);
    EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("Impossibile leggere")));
    f.CheckBox_Esci->setChecked(false);
    // Saving is tried in spite of the failed read and must be refused: writing the window out
    // would replace a contract that was never shown.
    Clicca(f, QStringLiteral("BitBtn15_Sav"));
    ASSERT_EQ(porta().messaggi.size(), 2u);
    EXPECT_TRUE(porta().messaggi[1].testo.contains(QStringLiteral("salvataggio annullato")));
    f.reject();
  });
  EXPECT_TRUE(QFileInfo(PercorsoContratto(17, 2024)).isDir());
}

TEST_F(FinestraContrattoTest, SingleHolderAndHiddenFields) {
  Apri(1, 15, [&](TFormProposte& f) {
    EXPECT_TRUE(SchedaVisibile(f, f.TabSheet_Cl[1]));
    f.CheckBox_Cl1->click();
    EXPECT_FALSE(SchedaVisibile(f, f.TabSheet_Cl[1]));
    EXPECT_FALSE(SchedaVisibile(f, f.TabSheet_Cl[3]));
    EXPECT_EQ(f.PageControl1->tabText(f.PageControl1->indexOf(f.TabSheet_Cl[0])),
              QStringLiteral("Cliente"));
    f.PageControl1->setCurrentWidget(f.TabSheet_Cl[0]);
    Clicca(f, QStringLiteral("BitBtn_Avanti_Cl1"));
    EXPECT_EQ(f.PageControl1->currentWidget(), f.TabSheet_Cl[1]);

    // A blank caption hides its field and shows "[...]"; a name shows it again.
    f.Label5_TourOperator->setText(QString());
    // The new text takes effect through this call, as QLabel sends no signal when its text
    // changes.
    f.ApplicaEtichette();
    EXPECT_EQ(f.Label5_TourOperator->text(), QStringLiteral("[...]"));
    EXPECT_FALSE(Mostrato(f.Edit3));
    f.Label5_TourOperator->setText(QStringLiteral("Fornitori"));
    f.ApplicaEtichette();
    EXPECT_TRUE(Mostrato(f.Edit3));

    // A double click renames a label; the "[...]" box hides its field.
    porta().gestori[QStringLiteral("TFormLeggiStr")] = [](QDialog& d) {
      // Runs inside the double click below. The rename window opens with the current caption, and
      // its tick counts more than that text, which is left as it is.
      EXPECT_EQ(d.windowTitle(), QStringLiteral("Definizione Nome Campo"));
      EXPECT_EQ(Controllo<QLineEdit>(d, QStringLiteral("Edit1"))->text(),
                QStringLiteral("Fornitori"));
      Controllo<QCheckBox>(d, QStringLiteral("CheckBox1"))->setChecked(true);
      Clicca(d, QStringLiteral("BitBtn1"));
    };
    QMouseEvent doppio(QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                       Qt::LeftButton, Qt::NoModifier);
    // sendEvent returns only after the event is handled, so the rename window has been answered
    // when the checks run.
    QCoreApplication::sendEvent(f.Label5_TourOperator, &doppio);
    EXPECT_EQ(f.Label5_TourOperator->text(), QStringLiteral("[...]"));
    EXPECT_FALSE(Mostrato(f.Edit3));

    // The fourth document's note follows its tick.
    f.Label4c_Vaccinazione->setText(QStringLiteral("Vaccini"));
    f.ApplicaEtichette();
    EXPECT_FALSE(Mostrato(f.Edit21));
    f.CheckBox4->click();
    EXPECT_TRUE(Mostrato(f.Edit21));

    // "Azzera Dati" asks, and keeps the number.
    test::Scrivi(f, QStringLiteral("Edit2_Operatore"), QStringLiteral("Giulia"));
    porta().Rispondi(1);
    Clicca(f, QStringLiteral("BitBtn19_Azz"));
    EXPECT_TRUE(f.Edit2_Operatore->text().isEmpty());
    EXPECT_FALSE(f.CheckBox4->isChecked());
    EXPECT_EQ(f.SpinEdit1_Num->value(), 15);
    f.reject();
  });
  // The list covers the whole run: renaming went through its own window, and closing after the
  // changes asked nothing.
  EXPECT_EQ(porta().testiMostrati(),
            QStringList(QStringLiteral("Confermi Azzeramento dati Contratto")));
}

TEST_F(FinestraContrattoTest, TheCounterIsSetByHandForTheYearShown) {
  Apri(0, 15, [&](TFormProposte& f) {
    EXPECT_FALSE(Mostrato(f.SpeedButton1));
    // Leaving contract 15 closes it, and the counter button, hidden while it was open, comes up.
    f.SpinEdit1_Num->setValue(30);
    EXPECT_TRUE(Mostrato(f.SpeedButton1));
    porta().Rispondi(1);
    Clicca(f, QStringLiteral("SpeedButton1"));
    f.reject();
  });
  EXPECT_EQ(porta().testiMostrati(),
            QStringList(QStringLiteral("Confermi l'aggiornamento per all'anno 2024 del prossimo "
                                       "numero progressivo pari a 30")));
  // The number shown becomes the next one itself, 30; saving contract 30 would have given 31.
  EXPECT_EQ(Contatore(2024), 30);
}

TEST_F(FinestraContrattoTest, ParametersAreSavedAndTheActivityPresetsApplied) {
  Apri(0, 15, [&](TFormProposte& f) {
    EXPECT_EQ(f.Edit_PgUnica->text(), QStringLiteral("ContrattoPgUnica"));
    f.ComboBox1->setCurrentIndex(1);  // "  Agenzia Viaggi"
    Clicca(f, QStringLiteral("Button2"));
    EXPECT_EQ(f.Edit_PgUnica->text(), QStringLiteral("ContrattoPgUnica_av"));
    EXPECT_EQ(f.Edit_Pg2->text(), QStringLiteral("ContrattoPg2_av"));
    EXPECT_FALSE(f.CheckBox_Cl1->isChecked());
    EXPECT_EQ(f.Label1_Titolo->text(),
              QStringLiteral("Proposta di compravendita di pacchetto/servizio turistico"));
    EXPECT_TRUE(Mostrato(f.Edit14));
    // Set after the preset, which brings its own captions and would replace this one; Button1 then
    // stores what the window shows.
    f.Label5_TourOperator->setText(QStringLiteral("T.O."));
    f.CheckBox_2pag->setChecked(true);
    Clicca(f, QStringLiteral("Button1"));  // "Salva Parametri"
    // A second preset changes the window only. It is not saved, so the globals below must still
    // hold the agency names and T.O.
    f.ComboBox1->setCurrentIndex(2);       // "  Commercio"
    Clicca(f, QStringLiteral("Button2"));
    EXPECT_EQ(f.Edit_Pg1->text(), QStringLiteral("ContrattoPg1_cm"));
    EXPECT_TRUE(f.CheckBox_Cl1->isChecked());
    EXPECT_EQ(f.Label5_TourOperator->text(), QStringLiteral("Fornitore/i"));
    f.reject();
  });
  EXPECT_EQ(ParametriContratto,
            QStringLiteral("ContrattoPgUnica_av|ContrattoPg1_av|ContrattoPg2_av|S|N|N|"));
  EXPECT_TRUE(EtichetteContratto.startsWith(
      QStringLiteral("Proposta di compravendita di pacchetto/servizio turistico|Operatore|T.O.|")));
  // The next opening takes them back.
  Apri(0, 16, [&](TFormProposte& f) {
    // Contract 16 has no file, so these names and captions can come only from the saved
    // parameters.
    EXPECT_EQ(f.Edit_Pg1->text(), QStringLiteral("ContrattoPg1_av"));
    EXPECT_TRUE(f.CheckBox_2pag->isChecked());
    EXPECT_EQ(f.Label5_TourOperator->text(), QStringLiteral("T.O."));
    f.reject();
  });
}

TEST_F(FinestraContrattoTest, PasteWithoutACopyEmptiesAllButNumberAndDate) {
  DatiContratto d;
  d.NumProtocollo = 15;
  d.DataRif = QDateInDateTime(QDate(2024, 2, 1));
  d.Operatore = QStringLiteral("Giulia");
  d.Clienti[3].Nome = QStringLiteral("Neri Ugo");
  d.Etichette = EtichetteDaLista(QString(), false);
  ASSERT_TRUE(SalvaContratto(PercorsoContratto(15, 2024), d));
  // Saved a second time over the first, with one caption changed, so the file opened below is the
  // one with the hidden field.
  d.Etichette[2] = QStringLiteral("[...]");  // Label5_TourOperator: its field hidden
  ASSERT_TRUE(SalvaContratto(PercorsoContratto(15, 2024), d));
  ASSERT_FALSE(QFile::exists(PercorsoCopiaContratto()));
  Apri(1, 15, [&](TFormProposte& f) {
    EXPECT_EQ(f.Edit_cl[3][0]->text(), QStringLiteral("Neri Ugo"));
    EXPECT_EQ(f.Label5_TourOperator->text(), QStringLiteral("[...]"));
    EXPECT_FALSE(Mostrato(f.Edit3));
    // With no copy to read, the paste acts like that of an empty contract: texts go blank, while
    // the number and 01/02/2024 stay, as in any paste.
    Clicca(f, QStringLiteral("BitBtn_Incolla"));
    EXPECT_TRUE(f.Edit2_Operatore->text().isEmpty());
    EXPECT_TRUE(f.Edit_cl[3][0]->text().isEmpty());
    EXPECT_EQ(f.SpinEdit1_Num->value(), 15);
    EXPECT_EQ(f.DateTimePicker1->date(), QDate(2024, 2, 1));
    EXPECT_EQ(f.DateTimePicker2->date(), QDate(2024, 3, 9));  // the working date
    f.reject();
  });
  // A missing copy counts as an empty one and is not reported as an error.
  EXPECT_TRUE(porta().messaggi.empty());
}

}  // namespace
}  // namespace qo
