// The choice dialogs of type and alignment, worked as a person would through the scripted
// port: the choice selected on opening for the incoming code, the code given back on "OK",
// the caller's code kept on "Annulla".

#include "platform/radio_group.h"
#include "printing/dialogs/choice_dialogs.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"
#include "support/window_fit.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>

#include <gtest/gtest.h>

#include <functional>

namespace qo {
namespace {

using test::Clicca;
using test::Controllo;

// Nothing is added to the base fixture: the tests share the scripted port, where a handler is
// registered under the form's name. Opening a dialog runs that handler, which first records what
// the person sees, then clicks, so each test compares the opening state and the returned code
// separately.
class SceltaCodiceTest : public test::AmbienteTest {};

// Copies of what the dialog showed before any click, so the tests can check them after it has
// closed.
struct Vista {
  QString titolo;
  QString scelta;  // the text of the selected choice
  int voci = 0;
  bool nota = false;
};

// Opens the dialog through its entry; the person looks, optionally picks item `nuova`
// (−1: none), and presses OK or Annulla.
Vista Apri(const std::function<bool(int&)>& entrata, int& codice, bool ok, int nuova = -1,
           bool* esito = nullptr) {
  Vista v;
  // The handler has to be registered before the entry is called, since the dialog opens and closes
  // inside that call. It fills `v` by reference, so each opening registers its own.
  test::Porta().gestori[QStringLiteral("FormScTipo")] = [&](QDialog& d) {
    auto* gruppo = Controllo<platform::GruppoRadio>(d, QStringLiteral("RadioGroup1"));
    v.titolo = gruppo->title();
    v.voci = gruppo->Conta();
    // An index below 0 means that no choice is selected; it must not be used to index the list, so
    // the text stays empty.
    v.scelta = gruppo->ItemIndex() >= 0 ? gruppo->Voci()[gruppo->ItemIndex()] : QString();
    v.nota = !Controllo<QLabel>(d, QStringLiteral("Label1"))->isHidden();
    // EXPECT rather than ASSERT: a failed ASSERT would leave the handler before the button is
    // pressed.
    EXPECT_TRUE(test::DifettiAdattamento(d).isEmpty())
        << test::DifettiAdattamento(d).join(u'\n').toStdString();
    // `nuova` is a position counted from 0, whatever base the dialog's codes use. The click comes
    // after the readings above, so `v` keeps the opening choice.
    if (nuova >= 0) gruppo->Pulsante(nuova)->click();
    Clicca(d, ok ? QStringLiteral("BitBtn1") : QStringLiteral("BitBtn2"));
  };
  // The entry takes the code by reference: after this call `codice` holds what the dialog gave
  // back.
  const bool r = entrata(codice);
  if (esito) *esito = r;
  return v;
}

TEST_F(SceltaCodiceTest, IlCodiceSceglieLaVoceAllApertura) {
  struct Caso {
    std::function<bool(int&)> entrata;
    int codice;
    const char* titolo;
    const char* scelta;
    int voci;
  };
  // Codes outside the list select its nearest end. Drawing types count from 1: 0 gives the first,
  // 4 the fourth and 9 the last of six. Transformations count from 0, so 13 is the last of 14.
  // With `true` the data type gains a fourth choice, "Non usare", and 7 is limited to it. For the
  // decimals 1 is "nessuna" and 3 is two digits.
  const Caso casi[] = {
      {ScegliTipoDisegno, 0, "Tipo di disegno", "Rettangolo", 6},
      {ScegliTipoDisegno, 9, "Tipo di disegno", "Rettangolo arrotondato pieno", 6},
      {ScegliTipoDisegno, 4, "Tipo di disegno", "Ellisse", 6},
      {ScegliTrasformazione, 0, "Come trasformare i Dati (es. ...)", "nessuna trasformazione", 14},
      {ScegliTrasformazione, 13, "Come trasformare i Dati (es. ...)",
       "prendere solo le lettere (124/ 2023 /A -> A)", 14},
      {[](int& c) { return ScegliTipoDato(c, false); }, 3, "Tipo di dato", "Data", 3},
      {[](int& c) { return ScegliTipoDato(c, true); }, 7, "Tipo di dato", "Non usare", 4},
      {ScegliFormatoData, 3, "Come trasformare le Date (Es. 30/05/2021)",
       "gg mm aaaa (30 05 2021)", 9},
      {ScegliCifreDecimali, 1, "Numero di cifre decimali", "nessuna", 9},
      {ScegliCifreDecimali, 3, "Numero di cifre decimali", "2  cifre", 9},
      {ScegliCifreDecimali, -4, "Numero di cifre decimali", "nessuna", 9},
  };
  for (const Caso& c : casi) {
    // A copy, because the entry writes to its argument and the table is const.
    int codice = c.codice;
    bool esito = false;
    const Vista v = Apri(c.entrata, codice, true, -1, &esito);
    EXPECT_EQ(v.titolo, QString::fromUtf8(c.titolo)) << c.codice;
    EXPECT_EQ(v.scelta, QString::fromUtf8(c.scelta)) << c.titolo << " " << c.codice;
    EXPECT_EQ(v.voci, c.voci) << c.titolo;
    // The note shows just for the date formats. The match is on "Date", which "Dati" and "dato" do
    // not contain.
    EXPECT_EQ(v.nota, QString::fromUtf8(c.titolo).contains(QStringLiteral("Date")));
    EXPECT_TRUE(esito);
  }
}

TEST_F(SceltaCodiceTest, OkRestituisceLaPosizioneAnnullaLasciaIlCodice) {
  // The transformation counts from 0: unchanged, 0 comes back as 0.
  int codice = 0;
  Apri(ScegliTrasformazione, codice, true);
  EXPECT_EQ(codice, 0);
  // The drawing type counts from 1: the fifth choice is 5.
  codice = 2;
  // Position 4 counted from 0 comes back as 4 + 1 = 5.
  Apri(ScegliTipoDisegno, codice, true, 4);
  EXPECT_EQ(codice, 5);
  // A code out of range is given back limited when confirmed unchanged.
  codice = 9;
  // 9 opens on the sixth choice, and OK writes back that choice's code, not the 9 received.
  Apri(ScegliTipoDisegno, codice, true);
  EXPECT_EQ(codice, 6);
  codice = 3;
  // Button 7 comes back as 7, with no shift, unlike the drawing type.
  Apri(ScegliTrasformazione, codice, true, 7);
  EXPECT_EQ(codice, 7);
  // Annulla: false, the caller keeps its code even after another choice.
  codice = 2;
  // Starts true, so the false checked below must come from the dialog.
  bool esito = true;
  Apri(ScegliFormatoData, codice, false, 6, &esito);
  EXPECT_FALSE(esito);
  EXPECT_EQ(codice, 2);
}

// Whether the name box is offered and whether it is ticked are kept apart, since a hidden box
// still has a state.
struct VistaAllineamento {
  bool spaziaturaVisibile = false;
  bool nomeVisibile = false;
  bool nome = false;
  QString spaziatura, allineamento;
  QStringList voci;
};

VistaAllineamento ApriAllineamento(int& codice, bool spaziatura, bool nomeConsentito, bool ok,
                                   const std::function<void(QDialog&)>& cambia = {}) {
  VistaAllineamento v;
  test::Porta().gestori[QStringLiteral("FormScAllineam")] = [&](QDialog& d) {
    auto* g1 = Controllo<platform::GruppoRadio>(d, QStringLiteral("RadioGroup1"));
    auto* g2 = Controllo<platform::GruppoRadio>(d, QStringLiteral("RadioGroup2"));
    auto* c = Controllo<QCheckBox>(d, QStringLiteral("CheckBox1"));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Scelta Allineamento"));
    EXPECT_EQ(g2->title(), QStringLiteral(" Allinemanto "));
    v.spaziaturaVisibile = !g1->isHidden();
    v.nomeVisibile = !c->isHidden();
    v.nome = c->isChecked();
    v.spaziatura = g1->ItemIndex() >= 0 ? g1->Voci()[g1->ItemIndex()] : QString();
    v.allineamento = g2->ItemIndex() >= 0 ? g2->Voci()[g2->ItemIndex()] : QString();
    v.voci = g2->Voci();
    EXPECT_TRUE(test::DifettiAdattamento(d).isEmpty())
        << test::DifettiAdattamento(d).join(u'\n').toStdString();
    // The default is an empty function, which must not be called. The change runs after the
    // readings, so `v` shows the opening state even when the person alters it.
    if (cambia) cambia(d);
    Clicca(d, ok ? QStringLiteral("BitBtn1") : QStringLiteral("BitBtn2"));
  };
  ScegliAllineamento(codice, spaziatura, nomeConsentito);
  return v;
}

// Without spacing, the code is the position of the alignment plus 100 when the field's name is
// printed: 103 is 100 + 3, "a destra" with the name.
TEST_F(SceltaCodiceTest, AllineamentoDelModelloConIlNomeDelCampo) {
  int codice = 103;
  VistaAllineamento v = ApriAllineamento(codice, false, true, true);
  EXPECT_FALSE(v.spaziaturaVisibile);
  EXPECT_TRUE(v.nomeVisibile);
  EXPECT_TRUE(v.nome);
  EXPECT_EQ(v.allineamento, QStringLiteral("a destra"));
  EXPECT_EQ(v.voci, (QStringList{QStringLiteral("default"), QStringLiteral("a sinistra"),
                                 QStringLiteral("centrato"), QStringLiteral("a destra")}));
  EXPECT_EQ(codice, 103);

  // The person unticks the name and picks "centrato".
  ApriAllineamento(codice, false, true, true, [](QDialog& d) {
    Controllo<QCheckBox>(d, QStringLiteral("CheckBox1"))->setChecked(false);
    Controllo<platform::GruppoRadio>(d, QStringLiteral("RadioGroup2"))->Pulsante(2)->click();
  });
  // Unticking takes away the 100 and "centrato" is position 2, so 103 becomes 2.
  EXPECT_EQ(codice, 2);

  // The export windows never offer the name; Annulla keeps the code.
  codice = 1;
  v = ApriAllineamento(codice, false, false, false, [](QDialog& d) {
    Controllo<platform::GruppoRadio>(d, QStringLiteral("RadioGroup2"))->Pulsante(3)->click();
  });
  EXPECT_FALSE(v.nomeVisibile);
  EXPECT_EQ(v.allineamento, QStringLiteral("a sinistra"));
  EXPECT_EQ(codice, 1);
}

// With spacing, the tens are the position of the spacing and the units that of the alignment: 21
// is spacing 2 and alignment 1. Here "centrato" is position 1, not 2 as in the list that starts
// with "default".
TEST_F(SceltaCodiceTest, AllineamentoConSpaziaturaDeiModuli) {
  int codice = 21;
  VistaAllineamento v = ApriAllineamento(codice, true, true, true);
  EXPECT_TRUE(v.spaziaturaVisibile);
  // The name was allowed by the caller, but the spacing form of the code has no place for it, so
  // the box stays hidden.
  EXPECT_FALSE(v.nomeVisibile);
  EXPECT_EQ(v.spaziatura, QStringLiteral("si, con due spazi"));
  EXPECT_EQ(v.allineamento, QStringLiteral("centrato"));
  EXPECT_EQ(codice, 21);

  ApriAllineamento(codice, true, false, true, [](QDialog& d) {
    Controllo<platform::GruppoRadio>(d, QStringLiteral("RadioGroup1"))->Pulsante(1)->click();
    Controllo<platform::GruppoRadio>(d, QStringLiteral("RadioGroup2"))->Pulsante(2)->click();
  });
  // Spacing button 1 and alignment button 2 give 1 x 10 + 2 = 12.
  EXPECT_EQ(codice, 12);
}

// The decoding alone, with no window and so no fixture. Each part is limited by itself: 37 splits
// into 3 and 7, both brought down to 2, while 107 keeps the name and brings its 7 down to 3.
// Negative codes give 0 for both parts.
TEST(SceltaAllineamento, CodiciFuoriDallElencoSonoLimitati) {
  struct Caso {
    int codice;
    bool spaziatura;
    int attesoSpaziatura, attesoAllineamento;
    bool attesoNome;
  };
  const Caso casi[] = {
      {-5, true, 0, 0, false},  {99, true, 2, 2, false}, {37, true, 2, 2, false},
      {-3, false, 0, 0, false}, {107, false, 0, 3, true}, {100, false, 0, 0, true},
      {2, false, 0, 2, false},
  };
  for (const Caso& c : casi) {
    const StatoAllineamento s = StatoDaCodiceAllineamento(c.codice, c.spaziatura);
    EXPECT_EQ(s.spaziatura, c.attesoSpaziatura) << c.codice;
    EXPECT_EQ(s.allineamento, c.attesoAllineamento) << c.codice;
    EXPECT_EQ(s.nomeCampo, c.attesoNome) << c.codice;
  }
}

}  // namespace
}  // namespace qo
