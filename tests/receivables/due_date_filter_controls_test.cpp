// The due-date filter that the book choice ("Scelta Scadenzario") and the summary ("Riepilogo
// scadenze") both show: its controls, what shows when, the capitals of its two texts, Tab's way
// through it and the filter it reads, the same in both windows (the summary's controls carry
// the suffix "f").

#include "foundation/globals.h"
#include "platform/radio_group.h"
#include "receivables/due_date_choice.h"
#include "receivables/due_date_choice_window.h"
#include "receivables/due_date_summary_window.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDate>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace qo {
namespace {

class FiltroScadenzeFinestreTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    AnnoLavoro = 2024;
    MeseLavoro = 3;
    GiornoLavoro = 10;
  }
};

// One window under test: its suffix, its filter frame, the routine that applies the
// visibility rules and the one that reads the filter.
struct FinestraFiltro {
  std::unique_ptr<QWidget> finestra;
  QString suffisso;
  QString cornice;
  std::function<void()> aggiorna;
  std::function<FiltroScadenze()> filtro;

  template <class T>
  T* C(const char* nome) const {
    return test::Controllo<T>(*finestra, QString::fromLatin1(nome) + suffisso);
  }
};

FinestraFiltro Scelta() {
  auto* w = new TFormScScad(nullptr, true, false, false);
  w->Prepara(0, 0);
  return {std::unique_ptr<QWidget>(w), QString(), QStringLiteral("GroupBox1"),
          [w] { w->AggiornaVisibilita(); }, [w] { return w->Filtro(); }};
}

FinestraFiltro Riepilogo() {
  auto* w = new TFormRpScad;
  w->Prepara();
  return {std::unique_ptr<QWidget>(w), QStringLiteral("f"), QStringLiteral("GroupBox_Filtri"),
          // The summary applies its rules on each change of a choice, as a person makes it.
          [] {}, [w] { return w->Filtro(); }};
}

// The names of the controls of a frame that Tab visits, in the order it visits them.
QStringList OrdineTab(QWidget* finestra, const QWidget* cornice) {
  QStringList nomi;
  QWidget* w = finestra;
  do {
    w = w->nextInFocusChain();
    // The date boxes' own inner line edits (Qt's "qt_" names) are passed over.
    const QString nome = w->objectName();
    if ((w->focusPolicy() & Qt::TabFocus) && cornice->isAncestorOf(w) && !nome.isEmpty() &&
        !nome.startsWith(QStringLiteral("qt_")))
      nomi << nome;
  } while (w != finestra);
  return nomi;
}

// Keys pressed in a control as a person types them: each character, then the given key.
void DigitaTesto(QWidget* w, const QString& testo) {
  for (const QChar c : testo) {
    QKeyEvent tasto(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(w, &tasto);
  }
}
void PremiTasto(QWidget* w, Qt::Key tasto) {
  QKeyEvent evento(QEvent::KeyPress, tasto, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &evento);
}

// The key of a date as the program stores it: day + month × 31 + year × 372.
int Chiave(int giorno, int mese, int anno) {
  return giorno + mese * 31 + anno * 372;
}

// Captions and hints of the filter's controls, and Tab's way through the frame: down the
// paid state, the three date choices with their dates, the phrase with the customer and
// supplier searches, the kind with "diverso" and the kind table.
TEST_F(FiltroScadenzeFinestreTest, BothWindowsShowTheSameFilterControls) {
  for (auto crea : {Scelta, Riepilogo}) {
    const FinestraFiltro f = crea();
    SCOPED_TRACE(f.finestra->objectName().toStdString());
    EXPECT_EQ(f.C<QRadioButton>("RadioButton1")->text(), QStringLiteral("qualsiasi data"));
    EXPECT_EQ(f.C<QRadioButton>("RadioButton2")->text(), QStringLiteral("da data"));
    EXPECT_EQ(f.C<QCheckBox>("CheckBox4")->text(), QStringLiteral("a data"));
    EXPECT_EQ(f.C<QRadioButton>("RadioButton3")->text(), QStringLiteral("fino alla data del"));
    EXPECT_EQ(f.C<QCheckBox>("CheckBox1")->text(), QStringLiteral("Ricerca frase:"));
    EXPECT_EQ(f.C<QPushButton>("JvXPButton2")->toolTip(), QStringLiteral("Ricerca Cliente"));
    EXPECT_EQ(f.C<QPushButton>("JvXPButton1")->toolTip(), QStringLiteral("Ricerca Fornitore"));
    EXPECT_EQ(f.C<QCheckBox>("CheckBox2")->text(), QStringLiteral("Ricerca tipo:"));
    EXPECT_EQ(f.C<QCheckBox>("CheckBox3")->text(), QStringLiteral("diverso"));
    EXPECT_EQ(f.C<QPushButton>("JvXPButton3")->toolTip(),
              QStringLiteral("Visualizza la tabella con il tipo scadenze"));
    auto* pagate = f.C<platform::GruppoRadio>("RadioGroup1");
    ASSERT_NE(pagate, nullptr);
    EXPECT_EQ(pagate->Voci(), (QStringList{QStringLiteral("tutte"), QStringLiteral("pagate"),
                                           QStringLiteral("non pagate")}));

    auto* cornice = test::Controllo<QGroupBox>(*f.finestra, f.cornice);
    ASSERT_NE(cornice, nullptr);
    // Every control shows, so that Tab reaches each.
    f.C<QRadioButton>("RadioButton2")->setChecked(true);
    f.C<QCheckBox>("CheckBox4")->setChecked(true);
    f.C<QCheckBox>("CheckBox1")->setChecked(true);
    f.C<QCheckBox>("CheckBox2")->setChecked(true);
    f.aggiorna();
    QStringList atteso;
    for (const char* nome : {"RadioGroup1_0", "RadioGroup1_1", "RadioGroup1_2", "RadioButton1",
                             "RadioButton2", "DateTimePicker1", "CheckBox4", "DateTimePicker2",
                             "RadioButton3", "DateTimePicker3", "CheckBox1", "Edit2", "JvXPButton2",
                             "JvXPButton1", "CheckBox2", "Edit1", "CheckBox3", "JvXPButton3"}) {
      QString n = QString::fromLatin1(nome);
      // The paid state's buttons are named after their group.
      if (n.startsWith(QStringLiteral("RadioGroup1_")))
        n.insert(QStringLiteral("RadioGroup1").size(), f.suffisso);
      else
        n += f.suffisso;
      atteso << n;
    }
    EXPECT_EQ(OrdineTab(f.finestra.get(), cornice).join(QLatin1Char(' ')).toStdString(),
              atteso.join(QLatin1Char(' ')).toStdString());
  }
}

// What shows: the first two dates with "da data" (the second also with "a data"), the third
// with "fino alla data del"; the phrase and its searches with "Ricerca frase:"; the kind,
// "diverso" and the kind table with "Ricerca tipo:". The two texts take capitals as typed.
TEST_F(FiltroScadenzeFinestreTest, BothWindowsShowTheFilterByTheSameRules) {
  struct Stato {
    const char* nome;
    int data;  // 1 "qualsiasi data", 2 "da data", 3 "fino alla data del"
    bool aData, frase, tipo;
    bool vediDa, vediA, vediFino;
  };
  const Stato stati[] = {
      {"qualsiasi data", 1, true, false, false, false, false, false},
      {"da data", 2, false, true, false, true, false, false},
      {"da data a data", 2, true, false, true, true, true, false},
      {"fino alla data", 3, true, true, true, false, false, true},
  };
  for (auto crea : {Scelta, Riepilogo}) {
    const FinestraFiltro f = crea();
    SCOPED_TRACE(f.finestra->objectName().toStdString());
    for (const Stato& s : stati) {
      SCOPED_TRACE(s.nome);
      const QByteArray scelta = "RadioButton" + QByteArray::number(s.data);
      f.C<QRadioButton>(scelta.constData())->setChecked(true);
      f.C<QCheckBox>("CheckBox4")->setChecked(s.aData);
      f.C<QCheckBox>("CheckBox1")->setChecked(s.frase);
      f.C<QCheckBox>("CheckBox2")->setChecked(s.tipo);
      f.aggiorna();
      EXPECT_EQ(!f.C<QDateEdit>("DateTimePicker1")->isHidden(), s.vediDa);
      EXPECT_EQ(!f.C<QCheckBox>("CheckBox4")->isHidden(), s.vediDa);
      EXPECT_EQ(!f.C<QDateEdit>("DateTimePicker2")->isHidden(), s.vediA);
      EXPECT_EQ(!f.C<QDateEdit>("DateTimePicker3")->isHidden(), s.vediFino);
      for (const char* nome : {"Edit2", "JvXPButton1", "JvXPButton2"})
        EXPECT_EQ(!f.C<QWidget>(nome)->isHidden(), s.frase) << nome;
      for (const char* nome : {"Edit1", "JvXPButton3", "CheckBox3"})
        EXPECT_EQ(!f.C<QWidget>(nome)->isHidden(), s.tipo) << nome;
    }
    for (const char* nome : {"Edit1", "Edit2"}) {
      auto* e = f.C<QLineEdit>(nome);
      e->setText(QStringLiteral("rossi"));
      emit e->textEdited(e->text());
      EXPECT_EQ(e->text(), QStringLiteral("ROSSI")) << nome;
    }
  }
}

// A phrase or a kind written in ticks its choice and shows its controls; emptied (or left
// with blanks only) it unticks the choice and hides them: in the summary as in the book
// choice, whether the person types it or a search or preset puts it there. The summary's
// stored parameters put back a phrase and a kind with their choices unticked as stored.
TEST_F(FiltroScadenzeFinestreTest, WritingAPhraseOrAKindTicksItsChoiceInBothWindows) {
  for (auto crea : {Scelta, Riepilogo}) {
    const FinestraFiltro f = crea();
    SCOPED_TRACE(f.finestra->objectName().toStdString());
    for (const char* coppia : {"Edit2 CheckBox1", "Edit1 CheckBox2"}) {
      const QList<QByteArray> nomi = QByteArray(coppia).split(' ');
      SCOPED_TRACE(coppia);
      auto* testo = f.C<QLineEdit>(nomi[0].constData());
      auto* casella = f.C<QCheckBox>(nomi[1].constData());
      ASSERT_FALSE(casella->isChecked());
      casella->click();
      f.aggiorna();
      ASSERT_FALSE(testo->isHidden());
      DigitaTesto(testo, QStringLiteral("rossi"));
      EXPECT_EQ(testo->text(), QStringLiteral("ROSSI"));
      EXPECT_TRUE(casella->isChecked());
      testo->selectAll();
      DigitaTesto(testo, QStringLiteral(" "));
      f.aggiorna();
      EXPECT_FALSE(casella->isChecked());
      EXPECT_TRUE(testo->isHidden());
      PremiTasto(testo, Qt::Key_Backspace);
      EXPECT_TRUE(testo->text().isEmpty());
      EXPECT_FALSE(casella->isChecked());
      // What a customer search or a preset phrase puts in ticks the choice as typing does.
      testo->setText(QStringLiteral("BIANCHI"));
      f.aggiorna();
      EXPECT_TRUE(casella->isChecked());
      EXPECT_FALSE(testo->isHidden());
    }
  }
  TFormRpScad riepilogo;
  riepilogo.Prepara();
  ParametriRiepilogo p = riepilogo.Parametri();
  p.frase = false;
  p.testoFrase = QStringLiteral("ROSSI");
  p.tipo = false;
  p.testoTipo = QStringLiteral("RIBA");
  riepilogo.ImpostaParametri(p);
  const ParametriRiepilogo letti = riepilogo.Parametri();
  EXPECT_FALSE(letti.frase);
  EXPECT_EQ(letti.testoFrase, QStringLiteral("ROSSI"));
  EXPECT_FALSE(letti.tipo);
  EXPECT_EQ(letti.testoTipo, QStringLiteral("RIBA"));
}

// The filter read from the controls: "da data" from the first date's key up to the second's
// with "a data", else up to 99999999; "fino alla data del" up to the third date's key; the
// paid state's index; the kind (as typed, not trimmed) with "diverso", and the phrase.
TEST_F(FiltroScadenzeFinestreTest, BothWindowsReadTheSameFilter) {
  for (auto crea : {Scelta, Riepilogo}) {
    const FinestraFiltro f = crea();
    SCOPED_TRACE(f.finestra->objectName().toStdString());
    f.C<QDateEdit>("DateTimePicker1")->setDate(QDate(2024, 2, 5));
    f.C<QDateEdit>("DateTimePicker2")->setDate(QDate(2024, 12, 31));
    f.C<QDateEdit>("DateTimePicker3")->setDate(QDate(2025, 1, 31));
    f.C<platform::GruppoRadio>("RadioGroup1")->ImpostaItemIndex(2);
    f.C<QCheckBox>("CheckBox2")->setChecked(true);
    f.C<QCheckBox>("CheckBox3")->setChecked(true);
    test::Scrivi(*f.finestra, QStringLiteral("Edit1") + f.suffisso, QStringLiteral(" RIBA"));
    f.C<QCheckBox>("CheckBox1")->setChecked(true);
    test::Scrivi(*f.finestra, QStringLiteral("Edit2") + f.suffisso, QStringLiteral("ROSSI"));

    f.C<QRadioButton>("RadioButton2")->setChecked(true);
    f.C<QCheckBox>("CheckBox4")->setChecked(false);
    FiltroScadenze letto = f.filtro();
    EXPECT_EQ(letto.date, FiltroScadenze::DaData);
    EXPECT_EQ(letto.da, Chiave(5, 2, 2024));
    EXPECT_EQ(letto.a, 99999999);
    EXPECT_EQ(letto.pagate, 2);
    EXPECT_TRUE(letto.tipo);
    EXPECT_EQ(letto.testoTipo, QStringLiteral(" RIBA"));
    EXPECT_TRUE(letto.diverso);
    EXPECT_TRUE(letto.frase);
    EXPECT_EQ(letto.testoFrase, QStringLiteral("ROSSI"));

    f.C<QCheckBox>("CheckBox4")->setChecked(true);
    letto = f.filtro();
    EXPECT_EQ(letto.a, Chiave(31, 12, 2024));

    f.C<QRadioButton>("RadioButton3")->setChecked(true);
    letto = f.filtro();
    EXPECT_EQ(letto.date, FiltroScadenze::FinoAData);
    EXPECT_EQ(letto.fino, Chiave(31, 1, 2025));

    f.C<QRadioButton>("RadioButton1")->setChecked(true);
    f.C<QCheckBox>("CheckBox1")->setChecked(false);
    f.C<QCheckBox>("CheckBox2")->setChecked(false);
    letto = f.filtro();
    EXPECT_EQ(letto.date, FiltroScadenze::Qualsiasi);
    EXPECT_FALSE(letto.tipo);
    EXPECT_FALSE(letto.frase);
  }
}

}  // namespace
}  // namespace qo
