/*
 * Checks how the fields of a registry are switched on and off, first through rule functions that
 * work on a plain list of ticks, then through the window opened by PersonalizzazioneAnagrafica.
 * Ticks count from 0 and field positions from 1, so tick p - 1 belongs to DatiCampi[p]. A window
 * test registers a handler in porta().gestori before the call; the handler plays the person, and
 * the assertions after the call look at the activation flags in memory or at files on disk. The
 * registries are globals that the tests change in place.
 */
#include "admin/registry_personalisation_rules.h"
#include "admin/registry_personalisation_window.h"
#include "admin/registry_tools.h"

#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/multiuser/workstation_locks.h"
#include "foundation/settings/system_settings.h"
#include "platform/file_io.h"
#include "platform/radio_group.h"
#include "registry/archive/archive_options.h"
#include "registry/archive/archive_structure.h"
#include "registry/standard_registries_fixture.h"
#include "support/file_helpers.h"
#include "support/ui_helpers.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

#include <set>

namespace qo {
namespace {

class PersonalizzazioneTest : public test::RegistriStandardTest {
 protected:
  // A registry with one element is not loaded again from its files when a window opens, so
  // the activation set by the test stays in memory.
  static RecArchivio* ConElemento(RecArchivio* a) {
    Aggiungi(a, {{1, "Rossi"}});
    Ricarica(a);
    return a;
  }
  // The entries ticked, as standard field numbers of the registry (mandatory fields apart).
  static std::set<int> NumeriSpuntati(const RecArchivio* a, const SpuntePersonalizzazione& s) {
    std::set<int> numeri;
    // NumCampoAttivo turns a standard number into a position in this registry. IndiceValido must
    // come first in the condition, because a number the registry lacks gives no position to index
    // with.
    for (int n = 1; n < MaxNumeriCampo; ++n) {
      const int p = NumCampoAttivo(a, n);
      if (IndiceValido(p, a->Arita) && s[p - 1] && !CampoObbligatorio(a->DatiCampi[p]))
        numeri.insert(n);
    }
    return numeri;
  }
  // Filters the expected numbers by the same two conditions as NumeriSpuntati, so the two sets can
  // be compared whatever fields the registry has. A number that is absent or mandatory drops out
  // of the expectation without a failure.
  static std::set<int> Presenti(const RecArchivio* a, std::initializer_list<int> numeri) {
    std::set<int> s;
    for (int n : numeri)
      if (IndiceValido(NumCampoAttivo(a, n), a->Arita) &&
          !CampoObbligatorio(a->DatiCampi[NumCampoAttivo(a, n)]))
        s.insert(n);
    return s;
  }
};

TEST_F(PersonalizzazioneTest, EstensioniEConteggio) {
  EXPECT_EQ(EstensioneProfiloAnagrafica(ArchivioArticoli), QStringLiteral("paa"));
  EXPECT_EQ(EstensioneProfiloAnagrafica(ArchivioClienti), QStringLiteral("pac"));
  EXPECT_EQ(EstensioneProfiloAnagrafica(ArchivioFornitori), QStringLiteral("paf"));
  // Outside the three registries above, the extension is built from the registry's number, so 3
  // gives "pa_3".
  ArchivioContatti->NUMARCH = 3;
  EXPECT_EQ(EstensioneProfiloAnagrafica(ArchivioContatti), QStringLiteral("pa_3"));
  EXPECT_EQ(TestoContaCampi(0), QStringLiteral("Attenzione! Nessun campo attivato"));
  EXPECT_EQ(TestoContaCampi(1), QStringLiteral("Attivato un solo campo"));
  EXPECT_EQ(TestoContaCampi(12), QStringLiteral("Attivati 12 campi"));
  INF_CAMPI c;
  c.NomeCampo = QStringLiteral("Codice");
  // MODIF 3 is what makes a field mandatory here, and the suffix then becomes part of the entry's
  // text. Profiles are matched on that text, suffix included.
  c.MODIF = 3;
  EXPECT_EQ(VoceCampoPersonalizzazione(c), QStringLiteral("Codice (obbligatorio)"));
}

// "Minima" for the articles leaves fields 1, 2, 3, 6, 22, 28, 54 (and 7 is not among them: one
// price), the mandatory fields, and field 48 only with the bills of materials; "Completa"
// ticks every field.
TEST_F(PersonalizzazioneTest, LivelliDegliArticoli) {
  RecArchivio* a = ArchivioArticoli;
  SpuntePersonalizzazione s;
  int prezzi = 0;
  ApplicaLivello(a, 0, false, s, prezzi);
  EXPECT_EQ(prezzi, 1);
  EXPECT_EQ(NumeriSpuntati(a, s), Presenti(a, {1, 2, 3, 6, 22, 28, 54}));
  ApplicaLivello(a, 0, true, s, prezzi);
  EXPECT_EQ(NumeriSpuntati(a, s), Presenti(a, {1, 2, 3, 6, 22, 28, 48, 54}));
  // The same s is passed on from the call before, where 48 was expected. The set below lacks 48,
  // so a level has to replace the earlier ticks and not add to them.
  ApplicaLivello(a, 2, false, s, prezzi);
  // A count of n prices ticks n - 1 of the fields 7 to 10: one price ticks none of them, five tick
  // all four, which is why 7, 8, 9 and 10 are in the set below.
  EXPECT_EQ(prezzi, 5);
  EXPECT_EQ(NumeriSpuntati(a, s),
            Presenti(a, {1,  2,  3,  6,  22, 28, 54, 5,  12, 15, 36, 52, 16,
                         17, 18, 19, 31, 4,  14, 23, 24, 37, 7,  8,  9,  10}));
  ApplicaLivello(a, 3, false, s, prezzi);
  for (bool b : s) EXPECT_TRUE(b);
  // The price count on fields 7..10: three prices tick 7 and 8.
  ApplicaPrezzi(a, 3, s);
  // Reads the count back from the ticks alone: 7 and 8 ticked give 2 + 1 = 3.
  EXPECT_EQ(CaselleDaSpunte(a, s).prezzi, 3);
}

TEST_F(PersonalizzazioneTest, LivelliECaselleDeiClienti) {
  RecArchivio* a = ArchivioClienti;
  SpuntePersonalizzazione s;
  int prezzi = 0;
  ApplicaLivello(a, 1, false, s, prezzi);
  EXPECT_EQ(NumeriSpuntati(a, s), Presenti(a, {1, 2, 3, 4, 5, 6, 9, 10, 19, 20, 21, 22, 23, 24}));
  StatoCaselle c = CaselleDaSpunte(a, s);
  EXPECT_FALSE(c.visibile[CasTaglieColori]);
  // The box follows field 22, which level 1 ticks. The expected value is computed because the box
  // can be ticked only if this registry has field 22 as an optional field.
  EXPECT_EQ(c.spuntata[CasAnalisiClienti], Presenti(a, {22}).size() == 1);
  EXPECT_FALSE(c.spuntata[CasDestinazione]);
  // Ticking the box adds 25, 26 and 27 and must leave the ticks set by the level as they were.
  ApplicaCasella(a, CasDestinazione, true, s);
  EXPECT_EQ(NumeriSpuntati(a, s),
            Presenti(a, {1, 2, 3, 4, 5, 6, 9, 10, 19, 20, 21, 22, 23, 24, 25, 26, 27}));
  // The suppliers' sales analysis is 38 to 40; no goods destination.
  EXPECT_EQ(CampiCasella(ArchivioFornitori, CasAnalisiClienti), (std::vector<int>{38, 39, 40}));
  EXPECT_TRUE(CampiCasella(ArchivioFornitori, CasDestinazione).empty());
}

// A profile saved from one registry ticks, in another, only the entries whose text matches.
TEST_F(PersonalizzazioneTest, ProfiloFraRegistri) {
  const QStringList voci = {QStringLiteral("Ragione Sociale"), QStringLiteral("Telefono"),
                            QStringLiteral("Codice (obbligatorio)")};
  const QString percorso = DirArchivi + QStringLiteral("/Ufficio.pac");
  ASSERT_TRUE(platform::SalvaRigheTesto(percorso, RigheProfilo(voci, {false, true, true})));
  EXPECT_EQ(test::LeggiFile(percorso),
            QByteArray("Ragione Sociale\r\nN\r\nTelefono\r\nS\r\nCodice (obbligatorio)\r\nS\r\n"));
  const QStringList altre = {QStringLiteral("Telefono"), QStringLiteral("telefono"),
                             QStringLiteral("Ragione Sociale"), QStringLiteral("Fax")};
  // The starting ticks differ on purpose. "Telefono" was saved as S and goes from false to true;
  // "Ragione Sociale" was saved as N and goes from true to false; "telefono" differs in case, so
  // it does not match and stays false; "Fax" is not in the profile and keeps its true.
  SpuntePersonalizzazione s = {false, false, true, true};
  ASSERT_TRUE(LeggiProfilo(percorso, altre, s));
  EXPECT_EQ(s, (SpuntePersonalizzazione{true, false, false, true}));
  EXPECT_FALSE(LeggiProfilo(percorso + QStringLiteral("x"), altre, s));
  EXPECT_EQ(FileProfili(DirArchivi, QStringLiteral("pac")), QStringList{percorso});
}

// Clearing every entry shows the warning; after OK the mandatory fields stay active in the
// registry view, and the structure file is written.
TEST_F(PersonalizzazioneTest, NessunCampoEObbligatori) {
  RecArchivio* a = ConElemento(ArchivioClienti);
  a->DatiCampi[1].MODIF = 3;
  a->DAT.TpAttivaCampi = 0;
  const QString struttura = PercorsoStrutturaArchivio(a->NOME_ARCH7);
  const QByteArray prima = test::LeggiFile(struttura);
  // The handler runs while PersonalizzazioneAnagrafica has the window open, so it must be
  // registered before that call. It captures locals by reference and is valid only as long as this
  // test body runs.
  porta().gestori[QStringLiteral("TFormArcAtt")] = [&](QDialog& d) {
    auto& f = static_cast<TFormArcAtt&>(d);
    EXPECT_TRUE(f.windowTitle().contains(QStringLiteral("Personalizzazione Anagrafica ")));
    EXPECT_FALSE(f.PageControl1->isTabVisible(1));
    EXPECT_TRUE(f.PageControl1->isTabVisible(0));
    EXPECT_EQ(f.CheckListBox1->item(0)->text(),
              a->DatiCampi[1].NomeCampo + QStringLiteral(" (obbligatorio)"));
    // The mandatory entry is cleared too, and the label counts it as off. Field 1 is active again
    // after OK because confirming restores it, not because the list refused the change.
    f.ImpostaSpunte(SpuntePersonalizzazione(a->Arita, false));
    EXPECT_EQ(f.Label_Conta->text(), QStringLiteral("Attenzione! Nessun campo attivato"));
    test::Clicca(f, QStringLiteral("BitBtn1"));
  };
  PersonalizzazioneAnagrafica(a);
  EXPECT_TRUE(a->DatiCampi[1].CampoAttivoOk_0Ana1Ric_Att[0]);
  EXPECT_TRUE(a->DatiCampi[1].CampoAttivoOk_0Ana1Ric_Def[0]);
  EXPECT_FALSE(a->DatiCampi[2].CampoAttivoOk_0Ana1Ric_Att[0]);
  EXPECT_FALSE(a->DatiCampi[2].CampoAttivoOk_0Ana1Ric_Def[0]);
  EXPECT_NE(test::LeggiFile(struttura), prima);
}

// On "ricerca" the list shows and stores only the search activation.
TEST_F(PersonalizzazioneTest, SoloRicerca) {
  RecArchivio* a = ConElemento(ArchivioFornitori);
  // Field 2 alone is active in the search slot [1], while slot [0] is on for all fields. A mix-up
  // of the two slots would therefore show at once. MODIF 0 leaves no mandatory field to interfere.
  for (int i = 1; i <= a->Arita; ++i) {
    a->DatiCampi[i].CampoAttivoOk_0Ana1Ric_Att = {true, i == 2};
    a->DatiCampi[i].MODIF = 0;
  }
  a->DAT.TpAttivaCampi = 0;
  porta().gestori[QStringLiteral("TFormArcAtt")] = [&](QDialog& d) {
    auto& f = static_cast<TFormArcAtt&>(d);
    f.RadioGroup4_clClick(2);
    const SpuntePersonalizzazione s = f.Spunte();
    EXPECT_FALSE(s[0]);
    EXPECT_TRUE(s[1]);
    // Item 2 is field 3, the one whose search flag is expected to be on after OK.
    f.CheckListBox1->item(2)->setCheckState(Qt::Checked);
    test::Clicca(f, QStringLiteral("BitBtn1"));
  };
  PersonalizzazioneAnagrafica(a);
  EXPECT_EQ(a->DAT.TpAttivaCampi, 2);
  EXPECT_TRUE(a->DatiCampi[3].CampoAttivoOk_0Ana1Ric_Att[1]);
  EXPECT_FALSE(a->DatiCampi[1].CampoAttivoOk_0Ana1Ric_Att[1]);
  // The registry slot must come through untouched, although field 1 was unticked in the list when
  // OK was pressed.
  for (int i = 1; i <= a->Arita; ++i) EXPECT_TRUE(a->DatiCampi[i].CampoAttivoOk_0Ana1Ric_Att[0]);
}

// In network mode with per-workstation activation, OK writes the "_c.Dat" file and not the
// structure file.
TEST_F(PersonalizzazioneTest, PerPostazioneInRete) {
  RecArchivio* a = ConElemento(ArchivioClienti);
  ModoRete = true;
  NumPostazione = 1;
  NumPostazioni = 9;
  // The record of the workstations has to exist before the window opens in network mode, so a
  // failure here stops the test.
  ASSERT_TRUE(CreaRecMultiUt(1));
  CampiAnagraficaPerUtenteOk = true;
  const QString struttura = PercorsoStrutturaArchivio(a->NOME_ARCH7);
  const QByteArray prima = test::LeggiFile(struttura);
  porta().gestori[QStringLiteral("TFormArcAtt")] = [&](QDialog& d) {
    auto& f = static_cast<TFormArcAtt&>(d);
    EXPECT_FALSE(f.CheckBox_PerUtente->isHidden());
    f.CheckListBox1->item(1)->setCheckState(Qt::Unchecked);
    test::Clicca(f, QStringLiteral("BitBtn1"));
  };
  PersonalizzazioneAnagrafica(a);
  EXPECT_EQ(test::LeggiFile(struttura), prima);
  EXPECT_FALSE(a->DatiCampi[2].CampoAttivoOk_0Ana1Ric_Att[0]);
  QStringList righe;
  ASSERT_TRUE(platform::LeggiRigheTesto(
      PercorsoFileSysAzienda(a->NOME_ARCH7, QStringLiteral("_c.Dat")), righe));
  // Index 2 is (2 - 1) * 2, the first of the two lines for field 2; four lines are needed to cover
  // fields 1 and 2.
  ASSERT_GE(righe.size(), 4);
  EXPECT_EQ(righe[2], QString());  // field 2 in the registry view: off
}

// The level buttons and "Attiva tutti" work on the list of the window.
TEST_F(PersonalizzazioneTest, FinestraArticoli) {
  RecArchivio* a = ArchivioArticoli;
  porta().gestori[QStringLiteral("TFormArcAtt")] = [&](QDialog& d) {
    auto& f = static_cast<TFormArcAtt&>(d);
    EXPECT_TRUE(f.PageControl1->isTabVisible(1));
    EXPECT_FALSE(f.PageControl1->isTabVisible(0));
    f.RadioGroup1Click(3);
    int spuntati = 0;
    for (bool b : f.Spunte()) spuntati += b;
    EXPECT_EQ(spuntati, a->Arita);
    // Everything is ticked already, so this first click leaves all on and turns the caption to
    // "Disattiva tutti", also on the button of the other page. The second click then clears the
    // list.
    test::Clicca(f, QStringLiteral("Button1_ar"));
    EXPECT_EQ(test::Controllo<QPushButton>(f, QStringLiteral("Button1_cl"))->text(),
              QStringLiteral("Disattiva tutti"));
    test::Clicca(f, QStringLiteral("Button1_ar"));
    EXPECT_EQ(f.Label_Conta->text(), QStringLiteral("Attenzione! Nessun campo attivato"));
    test::Clicca(f, QStringLiteral("BitBtn2"));
  };
  // The list is empty when BitBtn2 closes the window, so an unchanged flag shows that ticks reach
  // the registry on OK and not while they are being edited.
  const bool prima = a->DatiCampi[1].CampoAttivoOk_0Ana1Ric_Att[0];
  PersonalizzazioneAnagrafica(a);
  EXPECT_EQ(a->DatiCampi[1].CampoAttivoOk_0Ana1Ric_Att[0], prima);
}

}  // namespace
}  // namespace qo

namespace qo {
namespace {

// "Salva con nome" writes the profile with the registry's extension and lists it; choosing it
// later ticks the entries as saved.
TEST_F(PersonalizzazioneTest, SalvaECaricaProfiloDallaFinestra) {
  RecArchivio* a = ArchivioClienti;
  // The answer given to the file dialog has no extension; the file read back below ends in ".pac",
  // so the window adds it.
  porta().fileScelti.push_back(DirArchivi + QStringLiteral("/uso ridotto"));
  porta().gestori[QStringLiteral("TFormArcAtt")] = [&](QDialog& d) {
    auto& f = static_cast<TFormArcAtt&>(d);
    SpuntePersonalizzazione s(a->Arita, false);
    s[1] = true;
    f.ImpostaSpunte(s);
    test::Clicca(f, QStringLiteral("Button3"));
    // A failed ASSERT inside the handler leaves the handler alone, and the rest of the test still
    // runs.
    ASSERT_EQ(f.ListBox1->count(), 1);
    EXPECT_EQ(f.ListBox1->item(0)->text(), QStringLiteral("Uso Ridotto"));
    // All entries are ticked before the profile is chosen, so the comparison holds only if loading
    // also clears those saved as N.
    f.ImpostaSpunte(SpuntePersonalizzazione(a->Arita, true));
    f.ListBox1->setCurrentRow(0);
    f.ListBox1Click();
    EXPECT_EQ(f.Spunte(), s);
    test::Clicca(f, QStringLiteral("BitBtn2"));
  };
  PersonalizzazioneAnagrafica(a);
  QStringList righe;
  ASSERT_TRUE(platform::LeggiRigheTesto(DirArchivi + QStringLiteral("/uso ridotto.pac"), righe));
  EXPECT_EQ(righe.size(), 2 * a->Arita);
  // Each entry takes two lines, its text and then S or N. Entry 1 therefore has its mark at 2 * 1
  // + 1 = 3.
  EXPECT_EQ(righe[3], QStringLiteral("S"));
  EXPECT_EQ(porta().fileChiesti.value(0), QStringLiteral("Salva Personalizzazione Anagrafica"));
  EXPECT_EQ(porta().fileSenzaSostituzione.size(), 1);
}

}  // namespace
}  // namespace qo
