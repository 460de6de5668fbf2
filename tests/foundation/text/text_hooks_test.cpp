/*
 * Checks the hooks that pass interface texts through translation while translation is off. Plain
 * hooks must then leave captions, hints and cell texts as they are, whereas the spaced variants
 * still add a blank on each side of a text that is not blank. The control hooks are tried on real
 * Qt widgets and must also keep state such as the chosen combo entry. The last test covers reading
 * the interface language from its file into the global LinguaInterfaccia.
 */
#include "foundation/text/text_hooks.h"
#include "foundation/files/file_names.h"
#include "foundation/windows/control_translation.h"
#include "platform/file_io.h"
#include "platform/grid.h"
#include "support/test_environment.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace qo {
namespace {

TEST(GanciTesto, TraduzioneSpentaRestituisceIlTestoInvariato) {
  // The expectations in these tests rest on this: with translation active the texts could change.
  EXPECT_FALSE(TraduzioneAttiva());
  for (const char* testo : {"", "&Salva", "  Modifica  ", "Quantità", " ", "\tTab"}) {
    SCOPED_TRACE(testo);
    // The list holds an accented word, so the bytes are decoded as UTF-8; the plain ASCII table of
    // the next test can use QLatin1String.
    const QString t = QString::fromUtf8(testo);
    EXPECT_EQ(TraduciFrase(t), t);
    EXPECT_EQ(TraduciTesto(t), t);
  }
}

TEST(GanciTesto, SpaziatoAggiungeUnoSpazioPerParteSoloAlTestoNonVuoto) {
  const struct {
    const char* testo;
    const char* atteso;
  } casi[] = {
      {"Modifica", " Modifica "},
      {" Modifica ", "  Modifica  "},
      {"&Dati", " &Dati "},
      {"", ""},
      {"   ", ""},
      {"\t", ""},
  };
  for (const auto& caso : casi) {
    SCOPED_TRACE(caso.testo);
    // Existing blanks are not trimmed first, so " Modifica " ends up with two on each side, while
    // a text of blanks or a tab collapses to an empty one.
    EXPECT_EQ(TraduciFraseSpaziata(QLatin1String(caso.testo)), QLatin1String(caso.atteso));
    EXPECT_EQ(TraduciTestoSpaziato(QLatin1String(caso.testo)), QLatin1String(caso.atteso));
  }
}

TEST(GanciTesto, GroupBoxERadioGroupSpazianoIlTitolo) {
  QGroupBox gruppo(QStringLiteral(" Modifica "));
  TraduciGroupBox(gruppo);
  EXPECT_EQ(gruppo.title(), QStringLiteral("  Modifica  "));
  // The spacing is not idempotent: each call widens the title again, so a hook run twice on the
  // same box shows in its caption.
  TraduciGroupBox(gruppo);
  EXPECT_EQ(gruppo.title(), QStringLiteral("   Modifica   "));

  QGroupBox vuoto(QStringLiteral("   "));
  TraduciGroupBox(vuoto);
  EXPECT_EQ(vuoto.title(), QString());

  QGroupBox scelta(QStringLiteral("Ordine"));
  scelta.setToolTip(QStringLiteral("Ordine delle righe"));
  // The layout makes the radio button a child of the box, which is how a hook given just the box
  // can reach it, and the box also deletes it.
  auto* layout = new QVBoxLayout(&scelta);
  auto* voce = new QRadioButton(QStringLiteral("&Codice"));
  layout->addWidget(voce);
  TraduciRadioGroup(scelta);
  EXPECT_EQ(scelta.title(), QStringLiteral(" Ordine "));
  EXPECT_EQ(scelta.toolTip(), QStringLiteral("Ordine delle righe"));
  // The group title is spaced, but the choice keeps its text and its shortcut marker.
  EXPECT_EQ(voce->text(), QStringLiteral("&Codice"));
  TraduciRadioGroupAlt(scelta);
  EXPECT_EQ(scelta.title(), QStringLiteral("  Ordine  "));
}

TEST(GanciTesto, ComboMantieneLaVoceScelta) {
  // Both modes are tried because an editable combo also holds a text of its own, which must still
  // match the chosen item after the hook.
  for (bool modificabile : {false, true}) {
    SCOPED_TRACE(modificabile ? "modificabile" : "solo lista");
    QComboBox combo;
    combo.setEditable(modificabile);
    combo.addItems({QStringLiteral("Uno"), QStringLiteral("Due"), QStringLiteral("Tre")});
    combo.setCurrentIndex(1);
    combo.setToolTip(QStringLiteral("Scelta"));
    TraduciCombo(combo);
    EXPECT_EQ(combo.currentIndex(), 1);
    EXPECT_EQ(combo.currentText(), QStringLiteral("Due"));
    EXPECT_EQ(combo.itemText(2), QStringLiteral("Tre"));
    EXPECT_EQ(combo.toolTip(), QStringLiteral("Scelta"));
    TraduciHintCombo(combo);
    EXPECT_EQ(combo.toolTip(), QStringLiteral("Scelta"));
  }
  // An editable combo with no item chosen keeps its own text, spaced.
  QComboBox libero;
  libero.setEditable(true);
  libero.addItem(QStringLiteral("Uno"));
  libero.setCurrentIndex(-1);
  // The text is set after the index is cleared, since changing the index of an editable combo
  // rewrites its edit text.
  libero.setEditText(QStringLiteral("Altro"));
  TraduciCombo(libero);
  EXPECT_EQ(libero.currentIndex(), -1);
  EXPECT_EQ(libero.currentText(), QStringLiteral(" Altro "));
}

TEST(GanciTesto, GanciDeiControlliLascianoITestiInvariati) {
  QWidget finestra;
  auto* layout = new QVBoxLayout(&finestra);
  auto* pulsante = new QPushButton(QStringLiteral("&Ok"));
  pulsante->setToolTip(QStringLiteral("Conferma"));
  auto* etichetta = new QLabel(QStringLiteral("&Nome"));
  auto* edit = new QLineEdit;
  edit->setPlaceholderText(QStringLiteral("cognome e nome"));
  edit->setToolTip(QStringLiteral("Nome del cliente"));
  // The buddy link ties the label to the field; TraduciLabeledEdit receives the field alone, and
  // the label text is checked as well.
  etichetta->setBuddy(edit);
  auto* schede = new QTabWidget;
  auto* pagina = new QWidget;
  // The caption belongs to the tab widget and not to the page, so it is read back from there even
  // though the hook is given the page.
  schede->addTab(pagina, QStringLiteral("&Generale"));
  auto* griglia = new platform::Griglia(nullptr, "StringGrid1", 2, 2);
  griglia->ImpostaCella(0, 0, QStringLiteral("Cod."));
  griglia->ImpostaCella(1, 0, QStringLiteral("Descrizione"));
  // The list type is spelled out because the pointers have different types and could not be
  // deduced as one. Adding them to the layout gives them to the window, which deletes them.
  for (QWidget* w : std::initializer_list<QWidget*>{pulsante, etichetta, edit, schede, griglia})
    layout->addWidget(w);
  QAction voce(QStringLiteral("&Esci"));

  // The hooks run one after another on the same controls and the texts are compared at the end, so
  // an added blank or a lost marker from one of them would show there.
  TraduciButton(*pulsante);
  TraduciBitBtn(*pulsante);
  TraduciPulsante(*pulsante);
  TraduciLabeledEdit(*edit);
  TraduciEdit(*edit);
  TraduciHint(*edit);
  TraduciTabSheet(*pagina);
  TraduciTitoliGriglia(*griglia);
  TraduciTitoliGrigliaJv(*griglia);
  TraduciMenuItem(voce);

  EXPECT_EQ(pulsante->text(), QStringLiteral("&Ok"));
  EXPECT_EQ(pulsante->toolTip(), QStringLiteral("Conferma"));
  EXPECT_EQ(etichetta->text(), QStringLiteral("&Nome"));
  EXPECT_EQ(edit->placeholderText(), QStringLiteral("cognome e nome"));
  EXPECT_EQ(edit->toolTip(), QStringLiteral("Nome del cliente"));
  EXPECT_EQ(schede->tabText(0), QStringLiteral("&Generale"));
  EXPECT_EQ(griglia->Cella(1, 0), QStringLiteral("Descrizione"));
  EXPECT_EQ(griglia->Cella(0, 0), QStringLiteral("Cod."));
  EXPECT_EQ(voce.text(), QStringLiteral("&Esci"));
}

// Reading the language involves a file on disk, so these tests run inside the environment fixture
// and start without that file.
class LeggiLinguaTest : public test::AmbienteTest {};

TEST_F(LeggiLinguaTest, LinguaDalFileOppureUno) {
  LeggiLingua();
  EXPECT_EQ(LinguaInterfaccia, 1) << "file mancante";

  const struct {
    const char* riga;
    // Numbers below 1 and unreadable or empty lines fall back to 1, and blanks around a number are
    // ignored.
    int attesa;
  } casi[] = {{"3", 3}, {"0", 1}, {"-2", 1}, {"abc", 1}, {"", 1}, {" 2 ", 2}};
  for (const auto& caso : casi) {
    SCOPED_TRACE(caso.riga);
    // The second line, "9", shows that just the first line counts: no case expects 9.
    ASSERT_TRUE(platform::SalvaRigheTesto(PercorsoFileSys(NomeFileLingua),
                                          {QLatin1String(caso.riga), QStringLiteral("9")}));
    platform::LeggiRisultatoIO();
    // No case expects -1, so a LeggiLingua that left the variable untouched would fail, even where
    // the expected value is the fallback 1.
    LinguaInterfaccia = -1;
    LeggiLingua();
    EXPECT_EQ(LinguaInterfaccia, caso.attesa);
    // Reading must not leave an input/output result pending, not even after an unreadable line.
    EXPECT_EQ(platform::RisultatoIOPendente(), 0);
  }
}

}  // namespace
}  // namespace qo
