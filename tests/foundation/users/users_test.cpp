/*
 * Tests the access rules that apply once users exist: which modules a user may open or change,
 * when a password is asked again, and how user numbers, names, rights and per-user file names are
 * found. A typical test fills a row of the table, makes that user active, calls one check and
 * looks at its result, the messages and the dialogs opened. The checks read global state at each
 * call, so tests change a switch or a row and ask again without reloading. Scripted attempts
 * answer the password dialogs and must be queued before the check that opens one.
 */
#include "foundation/files/file_names.h"
#include "foundation/files/logs.h"
#include "foundation/files/paths.h"
#include "foundation/neighbour_services.h"
#include "platform/file_io.h"
#include "support/users_fixture.h"

#include <QDir>
#include <QFileInfo>

namespace qo {
namespace {

using test::Tentativo;

// Adds nothing to the shared fixture; it gives these tests their own group name and serves as the
// base of NomiModuliTest.
class UtentiAccessoTest : public test::UtentiTest {};

TEST_F(UtentiAccessoTest, GestioneSpentaLasciaPassareTuttoSenzaMessaggi) {
  NomeUtenteAttivo.clear();
  // With management off, even 0 and 27, which are no modules, pass.
  for (int modulo : {0, 1, 13, 24, 26, 27}) {
    SCOPED_TRACE(modulo);
    EXPECT_TRUE(ControllaAccesso(modulo, true, true));
  }
  EXPECT_TRUE(porta().messaggi.empty());
  EXPECT_TRUE(AccessoDocumentiAltriUtenti(true));
  EXPECT_FALSE(SoloInserimentoPrimaNota());
}

// With no user active, the station gives the code: 3 becomes 203 for one function and stays 3 for
// the other, while station 56 gives 0 in both. Once a user is active, both return his number
// instead.
TEST_F(UtentiAccessoTest, CodiceUtenteDellaPostazioneSenzaGestione) {
  NumPostazione = 3;
  EXPECT_EQ(CodiceUtenteCorrente(), 203);
  EXPECT_EQ(CodiceUtentePostazione(), 3);
  NumPostazione = 56;
  EXPECT_EQ(CodiceUtenteCorrente(), 0);
  EXPECT_EQ(CodiceUtentePostazione(), 0);
  ImpostaUtente(7, QStringLiteral("ANNA"), QStringLiteral("X"));
  Accedi(7);
  EXPECT_EQ(CodiceUtenteCorrente(), 7);
  EXPECT_EQ(CodiceUtentePostazione(), 7);
}

// One row of the table below: modulo counts the letters of diritti from 1, modifica asks for
// changing instead of reading, and consentito is the expected answer.
struct CasoStato {
  const char* nome;
  QString diritti;
  int modulo;
  bool modifica;
  bool consentito;
};

// L allows everything, N allows reading but not changing, B allows neither. What is not a known
// letter refuses: a blank, a small letter, a string too short or a module out of range.
TEST_F(UtentiAccessoTest, LaLetteraDelModuloDecide) {
  const CasoStato casi[] = {
      {"libero", QStringLiteral("LLLLLL"), 6, true, true},
      {"no modifica in lettura", QStringLiteral("LLLLLN"), 6, false, true},
      {"no modifica in modifica", QStringLiteral("LLLLLN"), 6, true, false},
      {"bloccato", QStringLiteral("LLLLLB"), 6, false, false},
      {"spazio", QStringLiteral("LLLLL L"), 6, false, false},
      {"lettera minuscola", QStringLiteral("LLLLLl"), 6, false, false},
      {"posizione mancante", QStringLiteral("LLLL"), 6, false, false},
      {"modulo zero", QStringLiteral("LLLL"), 0, false, false},
      {"modulo oltre la stringa", QStringLiteral("LLLLLLLLLLLLLLLLLLLLLLLLLL"), 27, false, false},
  };
  for (const CasoStato& caso : casi) {
    SCOPED_TRACE(caso.nome);
    // The same row is rewritten in each round, so the letters of the previous case are gone.
    ImpostaUtente(4, QStringLiteral("MARIO"), QStringLiteral("PW"), caso.diritti);
    Accedi(4);
    porta().messaggi.clear();
    EXPECT_EQ(ControllaAccesso(caso.modulo, caso.modifica, true), caso.consentito);
    // A refusal shows exactly one message and a permission shows none.
    EXPECT_EQ(porta().messaggi.size(), caso.consentito ? 0u : 1u);
  }
}

TEST_F(UtentiAccessoTest, IlRifiutoNominaIlModulo) {
  ImpostaUtente(4, QStringLiteral("MARIO"), QStringLiteral("PW"), QStringLiteral("LLLLLN"));
  Accedi(4);
  EXPECT_FALSE(ControllaAccesso(6, true, true));
  // The rights have six letters, so module 13 has none and is refused even for reading.
  EXPECT_FALSE(ControllaAccesso(13, false, true));
  EXPECT_EQ(porta().testiMostrati(),
            QStringList({QStringLiteral("Errore: Accesso \"Fatture Clienti\" non autorizzato"),
                         QStringLiteral("Errore: Accesso \"Prima Nota\" non autorizzato")}));
  // Without the warning nothing is shown.
  EXPECT_FALSE(ControllaAccesso(6, true, false));
  EXPECT_EQ(porta().messaggi.size(), 2u);
}

// A user number without a name does not count as a login: row 1 has full rights here, yet the
// check refuses.
TEST_F(UtentiAccessoTest, NessunUtenteCollegatoBloccaTutto) {
  GestioneUtentiAttiva = true;
  ImpostaUtente(1, QStringLiteral("MARIO"), QStringLiteral("PW"), QStringLiteral("LLLL"));
  NumUtenteAttivo = 1;
  NomeUtenteAttivo.clear();
  EXPECT_FALSE(ControllaAccesso(1, false, false));
  // Without a user the rights come back as blanks, and a blank refuses.
  EXPECT_EQ(DirittiUtenteAttivo(), QString(78, QLatin1Char(' ')));
}

// Name and number of the administrator are not enough by themselves; what opens the modules is the
// flag.
TEST_F(UtentiAccessoTest, AmministratoreSpuntatoPassaSempre) {
  GestioneUtentiAttiva = true;
  NomeUtenteAttivo = NomeAmministratore;
  NumUtenteAttivo = NumUtenteAmministratore;
  EXPECT_FALSE(ControllaAccesso(5, false, false));  // row 99 holds nothing
  AccessoAmministratoreOk = true;
  EXPECT_TRUE(ControllaAccesso(5, true, true));
}

// The letter P lets the user in only after he types his own password again.
TEST_F(UtentiAccessoTest, StatoProtettoChiedeDiNuovoLaPassword) {
  ImpostaUtente(4, QStringLiteral("MARIO"), QStringLiteral("PW"), QStringLiteral("LLLLLP"));
  ImpostaUtente(5, QStringLiteral("LUCA"), QStringLiteral("LP"));
  Accedi(4);
  NomeUtenteRicordato = QStringLiteral("MARIO");

  // Cancelling refuses.
  tentativi = {Tentativo{.annulla = true}};
  EXPECT_FALSE(ControllaAccesso(6, true, true));
  EXPECT_EQ(aperture, 1);
  // The first dialog proposes the remembered name.
  EXPECT_EQ(nomiProposti, QStringList{QStringLiteral("MARIO")});

  // Another user's name is not checked at all: the dialog comes back with that name; then a
  // wrong password is refused with its message and the dialog comes back again.
  aperture = 0;
  nomiProposti.clear();
  porta().messaggi.clear();
  // LUCA's password is correct and still does not help, as the confirmation must come from the
  // active user. That attempt gives no message, so three dialogs leave a single error.
  tentativi = {Tentativo{.nome = QStringLiteral("luca"), .password = QStringLiteral("lp")},
               Tentativo{.nome = QStringLiteral("mario"), .password = QStringLiteral("xx")},
               Tentativo{.nome = QStringLiteral("mario"), .password = QStringLiteral("pw")}};
  EXPECT_TRUE(ControllaAccesso(6, true, true));
  EXPECT_EQ(aperture, 3);
  EXPECT_EQ(nomiProposti, QStringList({QStringLiteral("MARIO"), QStringLiteral("LUCA"),
                                       QStringLiteral("MARIO")}));
  EXPECT_EQ(porta().testiMostrati(), QStringList{QStringLiteral("Errore: Password non corretta")});
  // The active user is still 4: LUCA's attempt did not take his place.
  EXPECT_EQ(NumUtenteAttivo, 4);
}

// The administrator can confirm in place of the user, but he then stays the active user.
// ControllaAmministratore, tested further down, puts the previous user back instead.
TEST_F(UtentiAccessoTest, ConfermaConLAmministratoreLoRendeUtenteCorrente) {
  ImpostaUtente(4, QStringLiteral("MARIO"), QStringLiteral("PW"), QStringLiteral("P"));
  Accedi(4);
  tentativi = {Tentativo{.password = QStringLiteral("plut ras"), .amministratore = true}};
  EXPECT_TRUE(ControllaAccesso(1, true, true));
  EXPECT_EQ(NumUtenteAttivo, NumUtenteAmministratore);
  EXPECT_TRUE(AccessoAmministratoreOk);
}

// DOC in the partial accesses closes the documents of other users. The argument decides just
// whether the refusal is shown.
TEST_F(UtentiAccessoTest, AccessiParzialiDocTolgonoIDocumentiDegliAltri) {
  ImpostaUtente(5, QStringLiteral("LUCA"), QStringLiteral("PW"), QString(), QStringLiteral("DOC"));
  Accedi(5);
  EXPECT_FALSE(AccessoDocumentiAltriUtenti(false));
  EXPECT_TRUE(porta().messaggi.empty());
  EXPECT_FALSE(AccessoDocumentiAltriUtenti(true));
  EXPECT_EQ(porta().testiMostrati(), QStringList{QStringLiteral("Errore: Accesso non autorizzato")});
  // Emptying the field opens the documents at the next call, with no new login.
  TabellaUtenti[5].AccessiParziali.clear();
  EXPECT_TRUE(AccessoDocumentiAltriUtenti(true));
}

// Module 13 is blocked by its letter, but an account named in the partial accesses still passes.
TEST_F(UtentiAccessoTest, ContoDiPrimaNotaNegliAccessiParziali) {
  ImpostaUtente(4, QStringLiteral("MARIO"), QStringLiteral("PW"), QStringLiteral("LLLLLLLLLLLLB"),
                QStringLiteral("P01-P03 BLOC"));
  Accedi(4);
  EXPECT_TRUE(AccessoContoPrimaNota(13, true, true, QStringLiteral("P03")));
  // The text is searched for the code itself and not read as a range: P02 lies between P01 and P03
  // and is refused.
  EXPECT_FALSE(AccessoContoPrimaNota(13, true, true, QStringLiteral("P02")));
  // A code of two characters is never looked up.
  EXPECT_FALSE(AccessoContoPrimaNota(13, true, false, QStringLiteral("P0")));
  // One message for three calls: P03 passes, P02 is refused with the warning on, P0 with the
  // warning off.
  EXPECT_EQ(porta().testiMostrati(),
            QStringList{QStringLiteral("Errore: Accesso \"Prima Nota\" non autorizzato")});
  EXPECT_TRUE(SoloInserimentoPrimaNota());
}

// A station is exempt from the checks only while both the switch is on and its marker file exists.
// The test takes away one and then the other, and the checks come back each time.
TEST_F(UtentiAccessoTest, EsclusioneDellaPostazioneConIlFileSegnale) {
  ImpostaUtente(4, QStringLiteral("MARIO"), QStringLiteral("PW"), QStringLiteral("B"));
  Accedi(4);
  EscludiControlloPcOk = true;
  EXPECT_FALSE(ControllaAccesso(1, false, false));  // no marker file yet
  const QString segnale = PercorsoEsclusioneAccesso();
  EXPECT_TRUE(segnale.endsWith(QStringLiteral("/FormDisLav01.rtf")));
  // The folder of the marker file may not exist yet, and writing the file would then fail.
  ASSERT_TRUE(QDir().mkpath(QFileInfo(segnale).path()));
  ASSERT_TRUE(platform::SalvaFileIntero(segnale, "Indice 4571\r\n"));
  EXPECT_FALSE(ControlloAccessiAttivo());
  EXPECT_TRUE(ControllaAccesso(1, true, true));
  EscludiControlloPcOk = false;
  EXPECT_FALSE(ControllaAccesso(1, false, false));
  EscludiControlloPcOk = true;
  ASSERT_TRUE(QFile::remove(segnale));
  EXPECT_FALSE(ControllaAccesso(1, false, false));
}

// The shared switch turns the controls on by itself, without the one of the users file. With
// nobody logged in, access is refused.
TEST_F(UtentiAccessoTest, InterruttoreCondivisoAccendeIControlli) {
  GestioneUtentiCondivisaOk = true;
  EXPECT_TRUE(ControlloAccessiAttivo());
  EXPECT_FALSE(ControllaAccesso(1, false, false));
}

// Codes fall into ranges: a row of the table gives its name, 200 plus a station number gives the
// station, and what lies outside gives an empty text.
TEST_F(UtentiAccessoTest, NomeECodiceUtente) {
  ImpostaUtente(3, QStringLiteral("ANNA"), QStringLiteral("X"));
  TabellaUtenti[3].Note = QStringLiteral("Anna Rossi");
  // Row 99 is filled on purpose: code 99 must still give the administrator's name and not the one
  // in the row.
  ImpostaUtente(99, QStringLiteral("RIGA99"), QStringLiteral("X"));
  NumPostazioni = 5;
  EXPECT_EQ(NomeUtenteCodice(205), QStringLiteral("P.5"));
  // 206 would be station 6, but there are 5.
  EXPECT_EQ(NomeUtenteCodice(206), QString());
  EXPECT_EQ(NomeUtenteCodice(99), QStringLiteral("Amministratore"));
  EXPECT_EQ(NomeUtenteCodice(3), QStringLiteral("ANNA"));
  EXPECT_EQ(NoteUtenteCodice(3), QStringLiteral("Anna Rossi"));
  EXPECT_EQ(NomeUtenteCodice(0), QString());
  EXPECT_EQ(NomeUtenteCodice(150), QString());
  NumPostazioni = 1;
  // With a single station, the station codes have no name at all.
  EXPECT_EQ(NomeUtenteCodice(201), QString());
}

// A name that belongs to nobody gives 0, never user 100: a user whose name was removed from
// the table (or a blank name) must not borrow the rights of the last row.
TEST_F(UtentiAccessoTest, NomeSconosciutoNonPrendeIDirittiDellUtente100) {
  ImpostaUtente(100, QStringLiteral("ULTIMO"), QStringLiteral("X"), QStringLiteral("LLLLLLLLLL"));
  // This row has rights but no name; looking up a blank name must give 0 and not this row.
  ImpostaUtente(2, QString(), QString(), QStringLiteral("LLLLLLLLLL"));
  EXPECT_EQ(CercaNumeroUtente(QStringLiteral("NESSUNO")), 0);
  EXPECT_EQ(CercaNumeroUtente(QString()), 0);
  EXPECT_EQ(CercaNumeroUtente(QStringLiteral("ULTIMO")), 100);

  GestioneUtentiAttiva = true;
  NomeUtenteAttivo = QStringLiteral("NESSUNO");
  // Number 0 forces the lookup by name in the calls that follow; the same is done again for the
  // two names below.
  NumUtenteAttivo = 0;
  EXPECT_EQ(LeggiNumUtenteAttivo(), 0);
  EXPECT_FALSE(ControllaAccesso(1, false, false));
  EXPECT_EQ(DirittiUtenteAttivo(), QString(78, QLatin1Char(' ')));

  // The administrator's number comes back from his name.
  NomeUtenteAttivo = NomeAmministratore;
  NumUtenteAttivo = 0;
  EXPECT_EQ(LeggiNumUtenteAttivo(), NumUtenteAmministratore);
  // A known user comes back from his name.
  NomeUtenteAttivo = QStringLiteral("ULTIMO");
  NumUtenteAttivo = 0;
  EXPECT_EQ(LeggiNumUtenteAttivo(), 100);
  EXPECT_TRUE(ControllaAccesso(1, true, false));
}

// Checks the names used when the registries give none of their own, and that each valid module has
// one.
TEST_F(UtentiAccessoTest, NomiDeiModuli) {
  EXPECT_EQ(NomeModuloAccesso(1), QStringLiteral("Anagrafica Clienti"));
  EXPECT_EQ(NomeModuloAccesso(5), QStringLiteral("Fatture Proforma"));
  EXPECT_EQ(NomeModuloAccesso(9), QStringLiteral("Fatture Fornitori"));
  EXPECT_EQ(NomeModuloAccesso(11), QStringLiteral("E/C Fornitori"));
  EXPECT_EQ(NomeModuloAccesso(12), QStringLiteral("Movimenti"));
  EXPECT_EQ(NomeModuloAccesso(13), QStringLiteral("Prima Nota"));
  EXPECT_EQ(NomeModuloAccesso(19), QStringLiteral("Lavori-Anticipazioni"));
  EXPECT_EQ(NomeModuloAccesso(20), QStringLiteral("Ordini Fornitori"));
  EXPECT_EQ(NomeModuloAccesso(21), QStringLiteral("DdT Fornitori"));
  EXPECT_EQ(NomeModuloAccesso(25), QStringLiteral("Modifica Distina Base"));
  for (int modulo = 1; modulo <= NumeroModuliAccesso; ++modulo)
    EXPECT_FALSE(NomeModuloAccesso(modulo).isEmpty()) << modulo;
  // 0 and 27 lie just outside the range 1 to 26 and give an empty text, not an error.
  EXPECT_EQ(NomeModuloAccesso(0), QString());
  EXPECT_EQ(NomeModuloAccesso(27), QString());
}

// The registries give their element names through the neighbour services.
class NomiModuliTest : public UtentiAccessoTest {
 protected:
  // The services are global, so the functions set by a test are removed here; otherwise the
  // following tests would see their names.
  void TearDown() override {
    AzzeraServiziVicini();
    UtentiAccessoTest::TearDown();
  }
};

// The element names of the three registries replace the standard words, so "Fatture Clienti"
// becomes "Fatture Pazienti".
TEST_F(NomiModuliTest, INomiDegliArchiviEntranoNeiNomiDeiModuli) {
  ServiziVicini().NomeElementiClienti = [] { return QStringLiteral("Pazienti"); };
  ServiziVicini().NomeElementiFornitori = [] { return QStringLiteral("Laboratori"); };
  ServiziVicini().NomeElementiArticoli = [] { return QStringLiteral("Prestazioni"); };
  EXPECT_EQ(NomeModuloAccesso(1), QStringLiteral("Anagrafica Pazienti"));
  EXPECT_EQ(NomeModuloAccesso(3), QStringLiteral("Anagrafica Prestazioni"));
  EXPECT_EQ(NomeModuloAccesso(6), QStringLiteral("Fatture Pazienti"));
  EXPECT_EQ(NomeModuloAccesso(9), QStringLiteral("Fatture Laboratori"));
  EXPECT_EQ(NomeModuloAccesso(10), QStringLiteral("E/C Pazienti"));
  // This name does not depend on the registries and stays the same.
  EXPECT_EQ(NomeModuloAccesso(19), QStringLiteral("Lavori-Anticipazioni"));
  EXPECT_EQ(NomeModuloAccesso(20), QStringLiteral("Ordini Laboratori"));
  EXPECT_EQ(NomeModuloAccesso(21), QStringLiteral("DdT Laboratori"));
  // A configured book name wins over the names built on the registries.
  TitoloOrdiniFornitori = QStringLiteral("Commesse");
  EXPECT_EQ(NomeModuloAccesso(20), QStringLiteral("Commesse"));
  // The title is global as well, and the teardown above does not clear it itself.
  TitoloOrdiniFornitori.clear();
}

// The dialog opens with the administrator's name already proposed, and his password answers for
// this one call: afterwards user 4 is active again and the administrator flag is down.
TEST_F(UtentiAccessoTest, ControllaAmministratoreChiedeLaSuaPasswordERipristinaLUtente) {
  ImpostaUtente(4, QStringLiteral("MARIO"), QStringLiteral("PW"));
  Accedi(4);
  tentativi = {Tentativo{.password = QStringLiteral("plut ras"), .amministratore = true}};
  EXPECT_TRUE(ControllaAmministratore());
  EXPECT_EQ(nomiProposti, QStringList{NomeAmministratore});
  EXPECT_EQ(NumUtenteAttivo, 4);
  EXPECT_FALSE(AccessoAmministratoreOk);

  // Asked even with user management off; a wrong password, a changed name or a cancelled
  // dialog all refuse with the same message.
  GestioneUtentiAttiva = false;
  tentativi = {Tentativo{.password = QStringLiteral("sbagliata"), .amministratore = true},
               Tentativo{.nome = QStringLiteral("MARIO"), .password = QStringLiteral("PW")},
               Tentativo{.annulla = true}};
  // Each call uses one attempt and refuses at once, without the new tries that the login allows.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(ControllaAmministratore());
  EXPECT_EQ(porta().testiMostrati(),
            QStringList(3, QStringLiteral("Errore: Accesso consentito al solo Amministratore")));
  EXPECT_EQ(NumUtenteAttivo, 4);
}

// No code other than the administrator's own password opens his account.
TEST_F(UtentiAccessoTest, NessunCodiceDiServizioPerLAmministratore) {
  PasswordAmministratore = QStringLiteral("SEGRETA");
  EXPECT_TRUE(VerificaPasswordAdmin(QStringLiteral("SEGRETA")));
  // The password in small letters is refused here because the comparison is exact; text typed in
  // the dialog has already been made capital. The default password fails too once another is set.
  for (const char* codice : {"", "0", "1", "12345", "4719382650174", "PLUT RAS", "segreta"})
    EXPECT_FALSE(VerificaPasswordAdmin(QString::fromLatin1(codice))) << codice;
}

// The user number goes before the extension, after the optional prefix: SysFatA.dat becomes
// SysFatA_3.dat or SysFatA_Ultm_3.dat.
TEST_F(UtentiAccessoTest, NomeFileUtente) {
  ImpostaUtente(3, QStringLiteral("ANNA"), QStringLiteral("X"));
  Accedi(3);
  const QString file = DirArchivi + QStringLiteral("/SysFatA.dat");
  EXPECT_EQ(NomeFileUtente(QString(), file), DirArchivi + QStringLiteral("/SysFatA_3.dat"));
  EXPECT_EQ(NomeFileUtente(QStringLiteral("Ultm_"), file),
            DirArchivi + QStringLiteral("/SysFatA_Ultm_3.dat"));
  // Without management the workstation code names the file when it exists, else the user.
  GestioneUtentiAttiva = false;
  NumPostazione = 2;
  // Station 2 has code 202, but no file with that code exists yet, so the name falls back to user
  // 3.
  EXPECT_EQ(NomeFileUtente(QString(), file), DirArchivi + QStringLiteral("/SysFatA_3.dat"));
  // The content does not matter; the mere presence of this file changes the next answer.
  ASSERT_TRUE(platform::SalvaFileIntero(DirArchivi + QStringLiteral("/SysFatA_202.dat"), "x"));
  EXPECT_EQ(NomeFileUtente(QString(), file), DirArchivi + QStringLiteral("/SysFatA_202.dat"));
}

}  // namespace
}  // namespace qo
