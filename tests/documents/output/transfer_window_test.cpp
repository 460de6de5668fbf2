// The transfer window as a person uses it: opened from the main window's entry, options ticked,
// the run confirmed; and the direct run of the summaries on one document.

#include "document_output/transfer/transfer_window.h"
#include "document_output/document_commands.h"
#include "document_output/transfer/order_delivery_window.h"
#include "document_output/transfer/transfer_selection_window.h"
#include "documents/output/transfer_fixture.h"
#include "documents/types/document_types.h"
#include "foundation/settings/last_used_values.h"
#include "platform/grid.h"
#include "platform/radio_group.h"
#include "support/ui_helpers.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace qo::test {
namespace {

// These tests drive the transfer dialogs without a person: each registers a handler under a
// dialog's name in porta().gestori, and the handler gets the opened dialog, sets its controls and
// clicks a button. The handler has to be in place before the call that opens the window, and the
// results are read back from the stored documents once that call returns. The direct run registers
// no handler and watches a service callback instead, and two tests check the range and period
// rules with no window at all.
class FinestraTrasferimentoTest : public TrasferimentoTest {};

TEST_F(FinestraTrasferimentoTest, DdtInFatturaDallaFinestra) {
  // The two notes are worth 10.00 and 20.00, so one grouped invoice of 30.00 net gives 36.60 with
  // the 22 % VAT the expected total implies.
  Salva(TipoDocDdt, 1, 15, rossi, {{"V1", "Vite", 1, 10.0}});
  Salva(TipoDocDdt, 2, 16, rossi, {{"V1", "Vite", 2, 10.0}});
  QString titolo;
  porta().gestori[QStringLiteral("FormTrasfD")] = [&](QDialog& d) {
    // The cast is unchecked, so the name the handler is registered under must belong to this
    // window class.
    auto& f = static_cast<TFormTrasfD&>(d);
    titolo = f.Label5->text();
    EXPECT_TRUE(f.CheckBox4_Raggr->isChecked());
    EXPECT_EQ(f.SpinEdit3->value(), 1);
    EXPECT_EQ(f.SpinEdit2_AData->value(), 2);      // the last delivery note
    EXPECT_FALSE(f.CheckBox_cp->isVisibleTo(&f));  // hidden while grouping
    Clicca(d, QStringLiteral("BitBtn1"));
  };
  // The answer is queued before the window opens because the confirmation is asked while
  // ApriTrasferimento is still running.
  porta().Rispondi(RispostaSi);
  ApriTrasferimento(5);
  EXPECT_EQ(titolo, QStringLiteral("Trasferisci:   ") + NomeTipoDoc(TipoDocDdt) +
                        QStringLiteral("  -->  ") + NomeTipoDoc(TipoDocFattura));
  ASSERT_TRUE(Esiste(TipoDocFattura, 1));
  // A second invoice would mean that the notes were transferred one by one instead of grouped.
  EXPECT_FALSE(Esiste(TipoDocFattura, 2));
  const Documento f = Leggi(TipoDocFattura, 1);
  EXPECT_NEAR(f.Testata.REC.TOT_FATTURA, 36.60, 0.005);
  EXPECT_TRUE(Leggi(TipoDocDdt, 1).Testata.REC.TrasfIncass);
  EXPECT_TRUE(Leggi(TipoDocDdt, 2).Testata.REC.TrasfIncass);
  EXPECT_TRUE(
      porta().testiMostrati().join('\n').contains(QStringLiteral("Confermi il trasferimento")));
}

TEST_F(FinestraTrasferimentoTest, ImpostazioniMemorizzatePerTipo) {
  porta().gestori[QStringLiteral("FormTrasfD")] = [&](QDialog& d) {
    auto& f = static_cast<TFormTrasfD&>(d);
    f.CheckBox4->setChecked(true);
    f.CheckBox_Apri->setChecked(true);
    // Storing the settings is separate from running a transfer: the window is then left through
    // BitBtn2, and the file must exist all the same.
    Clicca(d, QStringLiteral("Button1_def"));
    EXPECT_FALSE(f.Button_Canc->isHidden());
    Clicca(d, QStringLiteral("BitBtn2"));
  };
  ApriTrasferimento(0);
  const QString nome = NomeFileTrasfDupl(0);
  ASSERT_TRUE(QFile::exists(nome));
  QFile file(nome);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QStringList righe = QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"));
  // This stops the test before the fixed indexes below, the highest of which is 88. They count
  // from zero, so righe[3] is the fourth line of the file.
  ASSERT_GE(righe.size(), 89);
  EXPECT_EQ(righe[3], QStringLiteral("1"));  // CheckBox4
  EXPECT_EQ(righe[9], QStringLiteral("1"));  // CheckBox_Apri
  EXPECT_EQ(righe[88], QStringLiteral("ScNfilVx9Ukj"));
  // A new window of the same type, built without being run, must already show the stored ticks.
  TFormTrasfD f(0, 0);
  EXPECT_TRUE(f.CheckBox4->isChecked());
  EXPECT_TRUE(f.CheckBox_Apri->isChecked());
}

// "Seleziona documenti da trasferire": only the ticked delivery note is transferred; the totals
// follow the ticks, and notes in different stock states are warned about.
TEST_F(FinestraTrasferimentoTest, SelezioneManualeNellaGriglia) {
  Salva(TipoDocDdt, 1, 15, rossi, {{"V1", "Vite", 1, 10.0}});
  Salva(TipoDocDdt, 2, 16, rossi, {{"V1", "Vite", 2, 10.0}}, [](Documento& d) {
    // The state is set in both the header record and the key, so the two copies agree; note 1
    // keeps its initial state, and the difference triggers the warning.
    d.Testata.REC.ScaricatoMag = 1;
    d.Chiave.ScaricatoMag = 1;
  });
  porta().gestori[QStringLiteral("FormTrasfD")] = [&](QDialog& d) {
    Clicca(d, QStringLiteral("BitBtn4"));
  };
  porta().gestori[QStringLiteral("FormTrasfR")] = [&](QDialog& d) {
    auto& f = static_cast<TFormTrasfR&>(d);
    // Two notes plus the heading row make three. Cella takes the column first, so Cella(8, 2) is
    // column 8 of the second note.
    ASSERT_EQ(f.JvSg->rowCount(), 3);
    EXPECT_EQ(f.JvSg->Cella(1, 1), QStringLiteral("1"));
    EXPECT_EQ(f.JvSg->Cella(8, 2), QStringLiteral("Ac"));
    EXPECT_FALSE(f.BitBtn3->isEnabled());
    f.SpuntaTutti();
    EXPECT_EQ(f.Label8->text(), QStringLiteral("36,60"));
    // Every row is ticked by now, so this call unticks row 1. Note 2 stays with 20.00 + 22 % =
    // 24.40, and the 12.20 of note 1 moves to Label11. The "1" in the button's text is a count, as
    // the note left is number 2.
    f.SpuntaRiga(1);
    EXPECT_EQ(f.BitBtn3->text(), QStringLiteral("Trasferisci N. 1"));
    EXPECT_EQ(f.Label8->text(), QStringLiteral("24,40"));
    EXPECT_EQ(f.Label11->text(), QStringLiteral("12,20"));
    Clicca(d, QStringLiteral("BitBtn3"));
  };
  ApriTrasferimento(5);
  EXPECT_TRUE(porta().testiMostrati().join('\n').contains(
      QStringLiteral("Attenzione, vi sono Ddt scaricati e Ddt non scaricati.")));
  ASSERT_TRUE(Esiste(TipoDocFattura, 1));
  EXPECT_FALSE(Esiste(TipoDocFattura, 2));
  EXPECT_FALSE(Leggi(TipoDocDdt, 1).Testata.REC.TrasfIncass);
  EXPECT_TRUE(Leggi(TipoDocDdt, 2).Testata.REC.TrasfIncass);
}

// The four samples give four different sets of steps, but the exact limits between the ranges are
// not pinned here.
TEST(IntervalliRapidi, PerUltimoNumero) {
  EXPECT_EQ(IntervalliRapidi(250), (std::array<int, 5>{5, 10, 20, 30, 50}));
  EXPECT_EQ(IntervalliRapidi(40), (std::array<int, 5>{5, 10, 15, 20, 30}));
  EXPECT_EQ(IntervalliRapidi(2000), (std::array<int, 5>{10, 30, 100, 200, 5000}));
  EXPECT_EQ(IntervalliRapidi(20000), (std::array<int, 5>{20, 50, 200, 1000, 3000}));
}

// Early in a month the previous month is proposed: 10 March gives the whole of February, 29 days
// in 2024, while 15 March gives March itself. January is the exception, as 5 January stays in
// January rather than going back to the year before.
TEST_F(FinestraTrasferimentoTest, PeriodoPredefinito) {
  struct Caso {
    int giorno, mese;
    QDate da, a;
  };
  for (const Caso& c : {Caso{10, 3, QDate(2024, 2, 1), QDate(2024, 2, 29)},
                        Caso{15, 3, QDate(2024, 3, 1), QDate(2024, 3, 31)},
                        Caso{5, 1, QDate(2024, 1, 1), QDate(2024, 1, 31)}}) {
    // PeriodoPredefinito takes no date as input: it works from these globals, which must be set
    // before the call.
    GiornoLavoro = c.giorno;
    MeseLavoro = c.mese;
    QDate da, a;
    PeriodoPredefinito(da, a);
    EXPECT_EQ(da, c.da);
    EXPECT_EQ(a, c.a);
  }
}

// The summaries' direct run: one order into a delivery note, the note opened afterwards.
TEST_F(FinestraTrasferimentoTest, TrasferimentoDirettoDiUnDocumento) {
  Salva(TipoDocOrdineCliente, 1, 10, rossi, DueRighe);
  Salva(TipoDocOrdineCliente, 2, 11, rossi, DueRighe);
  std::vector<int> aperti;
  ServiziTrasferimenti().GestioneDocumento = [&](int tipo, int, int, int numero, int passo) {
    // Type and number are packed into one value, so the 201 expected below is type 2, number 1:
    // the new delivery note. Calls with another step are ignored.
    if (passo == 3) aperti.push_back(tipo * 100 + numero);
  };
  TrasferisciDocumenti(3, 1, 2, 2024, 0, 0);
  ASSERT_TRUE(Esiste(TipoDocDdt, 1));
  EXPECT_EQ(Leggi(TipoDocOrdineCliente, 2).Testata.REC.ScaricatoMag, 2);
  // Order 1 must stay untouched, which shows that the run was limited to order 2.
  EXPECT_EQ(Leggi(TipoDocOrdineCliente, 1).Testata.REC.ScaricatoMag, 0);
  EXPECT_EQ(aperti, std::vector<int>{201});
  EXPECT_EQ(UltimoDocTrasfAperto, 1);
}

TEST_F(FinestraTrasferimentoTest, FinestraConsegnaOrdine) {
  Salva(TipoDocOrdineCliente, 1, 10, rossi, {{"X", "Articolo X", 10, 2.0}});
  Salva(TipoDocDdt, 1, 12, rossi, {{"X", "Articolo X", 4, 2.0}});
  porta().gestori[QStringLiteral("FormMergDoc")] = [&](QDialog& d) {
    auto& f = static_cast<TFormMergDoc&>(d);
    f.RadioGroup3->ImpostaItemIndex(0);
    // The button's caption depends on the chosen item, so the texts are refreshed before it is
    // read.
    f.AggiornaTesti();
    EXPECT_EQ(f.BitBtn1->text(), QStringLiteral("Elimina gli articoli consegnati"));
    Clicca(d, QStringLiteral("BitBtn1"));
  };
  AggiornaConsegnatoOrdine(false, TipoDocOrdineCliente, 0, 0, 0, 1, 2024, 2024, 1);
  const Documento o = Leggi(TipoDocOrdineCliente, 1);
  ASSERT_EQ(o.Righe.Conta(), 1);
  // 10 ordered less 4 delivered leaves 6. The row stays because it is only partly delivered.
  EXPECT_EQ(o.Righe.Testa->REC.QTA1, 6.0);
  EXPECT_EQ(UnisciDocOrdine, 0);
}

}  // namespace
}  // namespace qo::test
