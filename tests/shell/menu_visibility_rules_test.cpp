// The rules of the main window's menus worked out on values, with no window: which items,
// tool buttons and tabs are shown, enabled and captioned for given settings, rights and
// registries. Expected values are the documented behaviour of each refresh.

#include "shell/menu_visibility_rules.h"

#include "registry/archive/archive_context.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <optional>
#include <string>

namespace qo {
namespace {

using D = DestinazioneVoce;

// Gives an unset optional both when no entry exists for that name and destination and when the
// entry leaves visibility alone. An unset optional equals neither true nor false, so expecting
// false passes only if the rule hides the item explicitly.
std::optional<bool> Visibile(const StatoMenu& s, const char* nome, D d = D::VoceEPulsante) {
  const StatoVoce* v = s.Trova(QString::fromLatin1(nome), d);
  return v ? v->visibile : std::nullopt;
}

// Same reading for the enabled flag: an item that a rule does not touch fails a comparison with
// either value.
std::optional<bool> Abilitata(const StatoMenu& s, const char* nome, D d = D::VoceEPulsante) {
  const StatoVoce* v = s.Trova(QString::fromLatin1(nome), d);
  return v ? v->abilitata : std::nullopt;
}

// A missing entry and an entry without a caption both become the placeholder, so a test can tell a
// caption left alone from one set to an empty string.
QString Testo(const StatoMenu& s, const char* nome, D d = D::VoceEPulsante) {
  const StatoVoce* v = s.Trova(QString::fromLatin1(nome), d);
  return v && v->testo ? *v->testo : QStringLiteral("<non impostato>");
}

// The section number counts from 1. The placeholder differs from an empty title, which matters
// where a rule blanks a section on purpose.
QString Sezione(const StatoMenu& s, Intestazione i, int n) {
  const QString* t = s.Sezione(i, n);
  return t ? *t : QStringLiteral("<non impostata>");
}

// Uses a non-fatal check, so one wrong item does not hide the others in the list; the name
// streamed at the end tells which one failed.
void AttesoVisibile(const StatoMenu& s, std::initializer_list<const char*> nomi, bool atteso,
                    D d = D::VoceEPulsante) {
  for (const char* nome : nomi) EXPECT_EQ(Visibile(s, nome, d), atteso) << nome;
}

void AttesoAbilitato(const StatoMenu& s, std::initializer_list<const char*> nomi, bool atteso) {
  for (const char* nome : nomi) EXPECT_EQ(Abilitata(s, nome), atteso) << nome;
}

// Builds an open registry with just a title and its logical fields. The e-mail, expiry and
// statement flags keep their defaults, so a test that depends on them must set them itself.
DatiArchivioMenu Aperto(const char* titolo, QList<int> campi = {}) {
  DatiArchivioMenu a;
  a.aperto = true;
  a.titolo = QString::fromUtf8(titolo);
  a.campiLogici = campi;
  return a;
}

// --- Areas and main menus.

TEST(RegoleMenu, EachAreaSwitchHidesItsMenuAndItsTabOnly) {
  // Position decides the pairing: area n is looked up at index n - 1 here and in the list of tabs,
  // so neither list can be reordered alone.
  const char* menu[] = {"Anagrafica_1", "Vendite_2",  "Acquisti_3", "ecClienti_4", "Magazzino_5",
                        "Pnota_6",      "Scadenze_7", "Analisi_8",  "Archivi_9",   "abelle_10"};
  // Eight tabs against ten menus: the loop below checks a tab only up to area 8, which also keeps
  // the index inside this array.
  const char* schede[] = {"TabSheet1", "TabSheet2", "TabSheet3_Acq", "TabSheet4",
                          "TabSheet5", "TabSheet6", "TabSheet7",     "TabSheet8"};
  for (int spenta = 1; spenta <= 10; ++spenta) {
    SCOPED_TRACE(menu[spenta - 1]);
    // Eleven places let the area number index the array directly, with place 0 standing for no
    // area. With spenta = 5, just aree[5] is false, and Magazzino_5, TabSheet5 and N69 must be the
    // ones hidden.
    std::array<bool, 11> aree;
    aree.fill(true);
    aree[spenta] = false;
    const StatoMenu s = CalcolaVisibilitaAree(aree);
    for (int area = 1; area <= 10; ++area) {
      EXPECT_EQ(Visibile(s, menu[area - 1]), area != spenta) << menu[area - 1];
      if (area <= 8) EXPECT_EQ(Visibile(s, schede[area - 1], D::Scheda), area != spenta);
    }
    // "Archivi" and "Tabelle" have no tab of their own.
    EXPECT_EQ(s.Trova(QStringLiteral("Archivi_9"), D::Scheda), nullptr);
    EXPECT_EQ(Visibile(s, "N69"), spenta != 5);  // follows Magazzino_5
    // These must be shown explicitly whichever area is off. Leaving them out of the state would
    // fail too, since an unset visibility is not equal to true.
    AttesoVisibile(
        s,
        {"Importa_Prev", "Importa_OrdCl", "Importa_DdtCl", "Importa_FatCl", "Importa_OrdFo",
         "Importa_DdtFo", "Importa_FatFo", "ToolButton21", "Grafici1", "Grafici2", "Appuntamenti1"},
        true);
    EXPECT_EQ(Visibile(s, "TabSheet_App", D::Scheda), true);
  }
}

TEST(RegoleMenu, MainMenusAreEnabledTogetherTablesAndHelpExcepted) {
  // Both values are tried because the rule must also disable: a state that only ever enabled the
  // menus would pass with true and fail with false.
  for (bool abilita : {false, true}) {
    const StatoMenu s = CalcolaMenuPrincipali(abilita);
    AttesoAbilitato(s,
                    {"Anagrafica_1", "Vendite_2", "Acquisti_3", "ecClienti_4", "Magazzino_5",
                     "Pnota_6", "Scadenze_7", "Analisi_8", "Archivi_9", "Utilit_11"},
                    abilita);
    // The three excepted menus must have no entry at all. An entry with enabled set to true would
    // look harmless but would still overwrite whatever state those menus already have.
    for (const char* libero : {"abelle_10", "Help_12", "eleassistenza_14"})
      EXPECT_EQ(s.Trova(QString::fromLatin1(libero)), nullptr) << libero;
  }
}

// --- Archive maintenance and the electronic invoice.

TEST(RegoleMenu, RestructuringAndTheMultiUserItemsFollowTheWorkstation) {
  // The station data are filled by position: on a network, number of stations, is the server. The
  // three expected flags are independent results of the same station, which is why each has its
  // own column.
  struct Riga {
    const char* nome;
    DatiPostazione postazione;
    bool accesso;
    bool ristruttura;       // "Ordina", "Controllo Archivi", the field-structure items...
    bool cancellaArchivio;  // "Cancella Archivio"
    bool piuPostazioni;     // "Sblocca Archivi", "Lista completa Errori e Domande"
  };
  // Restructuring needs a station that is off the network or is the server. Deleting an archive
  // needs that and the access right. The multi-user items need more than one station: the last row
  // is on a network but counts 1, so they stay hidden, while the client of three stations sees
  // them with restructuring disabled.
  const Riga righe[] = {
      {"single user", {false, 1, false}, true, true, true, false},
      {"single user without the right", {false, 1, false}, false, true, false, false},
      {"server of three stations", {true, 3, true}, true, true, true, true},
      {"client of three stations", {true, 3, false}, true, false, false, true},
      {"network of one station, not the server", {true, 1, false}, true, false, false, false},
  };
  for (const Riga& r : righe) {
    SCOPED_TRACE(r.nome);
    DatiMenuArchivi dati;
    dati.postazione = r.postazione;
    dati.accessoCancellazione = r.accesso;
    const StatoMenu s = CalcolaMenuArchivi(dati);
    // These items are disabled, not hidden, so the check is on the enabled flag; the multi-user
    // items further down are checked on visibility instead.
    AttesoAbilitato(
        s,
        {"Ordina1", "Ordina2", "Ordina3", "ControlloDatiAnagrafica1", "CreaNuovo_pp", "Rinomina_pp",
         "Duplica_pp", "CopiaElementi_pp", "Lunghezza1", "Lunghezza_pp", "Cancella2", "Cancella_pp",
         "Aggiungi3", "Aggiungi_pp", "Sposta1", "Sposta_pp", "RipristinaArchiviSalvati1"},
        r.ristruttura);
    EXPECT_EQ(Abilitata(s, "CancellaArchivio1"), r.cancellaArchivio);
    AttesoVisibile(s, {"SbloccaArchivi1", "ListacompletaErrorieDomande1"}, r.piuPostazioni);
    // Shown on every row, whatever the station or the right.
    AttesoVisibile(s, {"FatturePA1", "SpecificheTecniche1", "SelezionaAzienda1"}, true);
  }
}

TEST(RegoleMenu, MovementCodesPictureFollowsTheirView) {
  // Only view 1 gives picture 113. Both 0 and 2 are tried so that the rule is a test for exactly 1
  // and not for any value other than zero.
  for (auto [vista, immagine] : {std::pair{1, 113}, std::pair{0, 10}, std::pair{2, 10}}) {
    SCOPED_TRACE(vista);
    DatiMenuArchivi dati;
    dati.vistaCodiciMovimento = vista;
    const StatoMenu s = CalcolaMenuArchivi(dati);
    // The menu item and the tool button have different names and are recorded separately, one for
    // menu items only and one for buttons only. Both must get the same picture, or the two ways to
    // the same command would look different.
    const StatoVoce* voce = s.Trova(QStringLiteral("CodiciMovimento1"), D::SoloVoce);
    const StatoVoce* pulsante = s.Trova(QStringLiteral("ToolButton14"), D::SoloPulsante);
    // A fatal check, because the next lines dereference both pointers.
    ASSERT_TRUE(voce && pulsante);
    EXPECT_EQ(voce->immagine, immagine);
    EXPECT_EQ(pulsante->immagine, immagine);
  }
}

TEST(RegoleMenu, CertifiedMailSignatureAndPreservationItemsFollowTheInvoiceOptions) {
  // The first five flags are the settings, in the order they are copied below; pec and scarica are
  // the expected results for sending and for downloading.
  struct Riga {
    const char* nome;
    bool firma, invioPec, portale, lettura, conservazione;
    bool pec, scarica;
  };
  // Sending by certified mail needs that option on and the portal off; downloading also needs a
  // reading account. In the portal row the mail option and the reading account are both on, yet
  // neither group is shown. In the last row the reading account alone is not enough. Signature and
  // preservation each follow their own switch.
  const Riga righe[] = {
      {"certified mail with a reading account", false, true, false, true, false, true, true},
      {"certified mail, no reading account", true, true, false, false, true, true, false},
      {"web portal", false, true, true, true, true, false, false},
      {"no dispatch", true, false, false, true, false, false, false},
  };
  for (const Riga& r : righe) {
    SCOPED_TRACE(r.nome);
    DatiMenuArchivi dati;
    dati.feFirmaDigitale = r.firma;
    dati.feInvioPec = r.invioPec;
    dati.invioSdiPortale = r.portale;
    dati.accountPecLettura = r.lettura;
    dati.feConservazione = r.conservazione;
    const StatoMenu s = CalcolaMenuArchivi(dati);
    AttesoVisibile(s, {"FirmaDigitale1", "FirmaDigitale2"}, r.firma);
    AttesoVisibile(s, {"Inviotramitepec1", "Inviotramitepec2"}, r.pec);
    AttesoVisibile(s,
                   {"Scaricadatidallapec1", "Scaricadatidallapec2", "ScaricadallapecleFERicevute1",
                    "ScaricadallapecleFERicevute2"},
                   r.scarica);
    AttesoVisibile(
        s, {"Conservazione1", "Conservazione2", "Conservazione3", "ConservazioneFatturePA1"},
        r.conservazione);
  }
}

TEST(RegoleMenu, ElectronicInvoiceButtonsAndMailSettingsFollowTheirSwitches) {
  // The four switches are filled by position: sales ticked, purchases ticked, web portal, second
  // mail account. They are all flags, so a change in the order of the fields would compile and
  // quietly alter the meaning of the rows.
  struct Riga {
    const char* nome;
    DatiMenuFE dati;
    bool xmlVendite, acquisti, pec, pec2;
  };
  // The portal hides both mail settings even when a second account exists, as the third row shows.
  // Without the portal the first setting is always shown and the second only with a second
  // account. The sales and purchases buttons do not depend on the portal.
  const Riga righe[] = {
      {"nothing ticked, certified mail, one account",
       {false, false, false, false},
       false,
       false,
       true,
       false},
      {"both ticked, second account", {true, true, false, true}, true, true, true, true},
      {"web portal with a second account", {true, false, true, true}, true, false, false, false},
      {"purchases ticked only", {false, true, false, false}, false, true, true, false},
  };
  for (const Riga& r : righe) {
    SCOPED_TRACE(r.nome);
    const StatoMenu s = CalcolaMenuFE(r.dati);
    // The invoice menus themselves stay visible with nothing ticked; the switches act only on the
    // buttons and on the purchase import items.
    AttesoVisibile(
        s,
        {"FattureElettroniche1_Vend", "FattureElettroniche2_Acqu", "Importa_FatPA_Vend",
         "ImportaFatturaElettronica3_Vend", "TracciatiFilconad1", "DatiEuritmoEDI1", "N_Filconad"},
        true);
    EXPECT_EQ(Visibile(s, "ToolButton_FE_Vend"), r.xmlVendite);
    AttesoVisibile(s,
                   {"ToolButton_FE_Acqu", "ToolButton_ImpFE_Acqu",
                    "ImportaFatturaElettronica1_Acqu", "ImportaFatturaElettronica2_Acqu"},
                   r.acquisti);
    EXPECT_EQ(Visibile(s, "Pec1"), r.pec);
    EXPECT_EQ(Visibile(s, "Pec21"), r.pec2);
    // Hidden on every row, and explicitly so: an item left unset would not satisfy this check.
    EXPECT_EQ(Visibile(s, "Donazione1"), false);
  }
}

TEST(RegoleMenu, RegistryDeleteAndQuickChangeItemsFollowTheAccessRight) {
  // One access right drives two different results: the items inside the registries follow it
  // alone, while deleting a whole archive also depends on the station.
  struct Riga {
    const char* nome;
    bool accesso;
    DatiPostazione postazione;
    bool cancellaArchivio;
  };
  // The client station has the right and may still not delete the archive, because it is on the
  // network without being the server. These are the same conditions expected of CalcolaMenuArchivi
  // for CancellaArchivio1; if the two rules disagreed, the item would depend on which state was
  // applied last.
  const Riga righe[] = {
      {"allowed, single user", true, {false, 1, false}, true},
      {"allowed, client station", true, {true, 2, false}, false},
      {"allowed, server", true, {true, 2, true}, true},
      {"refused, single user", false, {false, 1, false}, false},
  };
  for (const Riga& r : righe) {
    SCOPED_TRACE(r.nome);
    const StatoMenu s = CalcolaComandiAnagrafica(r.accesso, r.postazione);
    AttesoAbilitato(
        s,
        {"Cancella6_Cli", "Cancella7_For", "Cancella5_Art", "Cancella_p", "ModificaRapida1_Cli",
         "ModificaRapida2_For", "ModificaRapida3_Art", "ModificaRapida4_p", "SeriediModRapide1_Cli",
         "SeriediModRapide2_For", "SeriediModRapide3_Art", "SeriediModRapide4_p"},
        r.accesso);
    EXPECT_EQ(Abilitata(s, "CancellaArchivio1"), r.cancellaArchivio);
  }
}

// --- Names.

TEST(RegoleMenu, DocumentNamesCaptionTheirItemsSectionsAndTransfers) {
  DatiNomiMenu dati;
  // A reference into dati, so each name assigned here reaches the CalcolaNomiMenu call without
  // being copied back.
  NomiDocumentiMenu& n = dati.documenti;
  n.preventivi = QStringLiteral("Offerte");
  n.ordiniVendite = QStringLiteral("Lavori - Anticipazioni");
  n.ddtVendite = QStringLiteral("Fatture Proforma");
  n.fattureVendite = QStringLiteral("Fatture");
  // The transfer items take their own, shorter names. Sales orders are captioned "Lavori -
  // Anticipazioni" in full, but the transfer item reads "Trasferisci Lavori"; using different
  // texts shows that the rule does not mix up the two sets.
  n.trasfOrdiniVendite = QStringLiteral("Lavori");
  n.trasfDdtVendite = QStringLiteral("F.Proforma");
  n.trasfFattureVendite = QStringLiteral("Fatture");
  n.ordiniAcquisti = QStringLiteral("Ordini Fornitori");
  n.ddtAcquisti = QStringLiteral("DdT Fornitori");
  n.fattureAcquisti = QStringLiteral("Fatture Fornitori");
  n.trasfDdtAcquisti = QStringLiteral("DdT");
  n.trasfFattureAcquisti = QStringLiteral("Fatture Acq.");
  const StatoMenu s = CalcolaNomiMenu(dati);
  // The lists refer to arrays that live as long as the table, because the rows are
  // brace-initialised in place. A row built elsewhere and copied in would be left with a list
  // pointing to an array that is gone.
  struct Riga {
    std::initializer_list<const char*> voci;
    const char* testo;
  };
  const Riga righe[] = {
      {{"Preventivi1v", "Preventivi2v", "Preventivi3v"}, "Offerte"},
      {{"Ordini1v", "Ordini2v", "Ordini3v"}, "Lavori - Anticipazioni"},
      {{"DdT1v", "Ddt2v", "DdT4v"}, "Fatture Proforma"},
      {{"Fatture1v", "Fatture2v", "Fatture3v"}, "Fatture"},
      {{"TrasferiscinegliOrdini1v"}, "Trasferisci Lavori"},
      {{"TrasferiscineiDdT1v", "TrasferiscineiDdT2v"}, "Trasferisci F.Proforma"},
      {{"TrasferiscinelleFatture1v", "TrasferiscinelleFatture2v", "TrasferiscinelleFatture3v"},
       "Trasferisci Fatture"},
      {{"Ordini1a", "Ordini2a", "Ordini4a"}, "Ordini Fornitori"},
      {{"DdT1a", "Ddt2a", "DdT5a"}, "DdT Fornitori"},
      {{"TrasferiscineiDdT2a"}, "Trasferisci DdT"},
      {{"Fatture1a", "Fatture2a", "Fatture4a"}, "Fatture Fornitori"},
      {{"TrasferiscinelleFatture2a", "TrasferiscinelleFatture3a"}, "Trasferisci Fatture Acq."},
  };
  for (const Riga& r : righe)
    for (const char* voce : r.voci) EXPECT_EQ(Testo(s, voce), QString::fromUtf8(r.testo)) << voce;
  // Section numbers follow the position within each header. Sales begin with quotations, which
  // purchases lack, so orders are section 2 in one header and section 1 in the other.
  const struct {
    Intestazione intestazione;
    int sezione;
    const char* testo;
  } sezioni[] = {
      {Intestazione::Vendite, 1, "Offerte"},
      {Intestazione::Vendite, 2, "Lavori - Anticipazioni"},
      {Intestazione::Vendite, 3, "Fatture Proforma"},
      {Intestazione::Vendite, 4, "Fatture"},
      {Intestazione::Acquisti, 1, "Ordini Fornitori"},
      {Intestazione::Acquisti, 2, "DdT Fornitori"},
      {Intestazione::Acquisti, 3, "Fatture Fornitori"},
  };
  for (const auto& z : sezioni)
    EXPECT_EQ(Sezione(s, z.intestazione, z.sezione), QString::fromUtf8(z.testo)) << z.testo;
}

TEST(RegoleMenu, ReservedPauseControlAndRemoteSupportItemsFollowTheirSettings) {
  // controllo is true off the network or on the server, the same station rule used for
  // restructuring. Here it decides whether ControlloDatiAnagrafica1 is visible, while
  // CalcolaMenuArchivi decides whether it is enabled.
  struct Riga {
    const char* nome;
    bool riservati;
    DatiPostazione postazione;
    bool utenti;
    bool assistenza;
    bool controllo;
  };
  // Each setting is meant to move only its own items: the server row has user management on with
  // reserved commands and support off, so a rule reading the wrong flag fails there.
  const Riga righe[] = {
      {"all off, single user", false, {false, 1, false}, false, false, true},
      {"reserved, client station, users, support program",
       true,
       {true, 2, false},
       true,
       true,
       false},
      {"server", false, {true, 2, true}, true, false, true},
  };
  for (const Riga& r : righe) {
    SCOPED_TRACE(r.nome);
    DatiNomiMenu dati;
    dati.comandiRiservati = r.riservati;
    dati.postazione = r.postazione;
    dati.gestioneUtenti = r.utenti;
    dati.programmaAssistenza = r.assistenza;
    const StatoMenu s = CalcolaNomiMenu(dati);
    AttesoVisibile(
        s,
        {"RiscriviOttimizza1", "RiscriviOttimizza2", "ConfigurazioneInizialedelProgramma1",
         "Logprogramma1", "RiscriviArchivio1", "rasformadatiVersionePrecedente1",
         "ConvertiDatidaVersione21", "RiconvertisologliEstrattiContoperlaversione31",
         "ImportadaBollaquint1", "ImportadaLurex1", "ImportadaQOR1"},
        r.riservati);
    EXPECT_EQ(Visibile(s, "ControlloDatiAnagrafica1"), r.controllo);
    EXPECT_EQ(Visibile(s, "Mettiinpausa1"), r.utenti);
    AttesoVisibile(s, {"AvviasoftwareperTeleassistenza1", "eleassistenza2"}, r.assistenza);
    // The opposite of the two items above: with a support program configured they replace this
    // one, and without it this one is left as the way to get there.
    EXPECT_EQ(Visibile(s, "ProgrammaperAssistenzaremota1"), !r.assistenza);
  }
}

TEST(RegoleMenu, FilconadCaptionFollowsTheEdiFormat) {
  struct Riga {
    int formato;
    bool filconad;
    const char* testo;
  };
  // Only format 9 adds Euritmo to the caption, and the export setting then decides whether
  // Filconad is still named. With the other formats the caption stays "Crea file Filconad" even
  // with the export off, as the first row shows.
  const Riga righe[] = {{0, false, "Crea file Filconad"},
                        {0, true, "Crea file Filconad"},
                        {8, true, "Crea file Filconad"},
                        {9, true, "Crea file Filconad/Euritmo"},
                        {9, false, "Crea file Euritmo"}};
  for (const Riga& r : righe) {
    SCOPED_TRACE(r.formato);
    DatiNomiMenu dati;
    dati.formatoEdi = r.formato;
    dati.esportazioneFilconad = r.filconad;
    EXPECT_EQ(Testo(CalcolaNomiMenu(dati), "CreaFilconad1"), QString::fromUtf8(r.testo));
  }
}

TEST(RegoleMenu, RegistryTitlesCaptionItemsSectionsAndButtonHints) {
  // lungo is the indented caption of the menu items, breve the form used for buttons, sections,
  // hints and captions with a prefix. They have different length limits, so both are spelled out.
  struct Riga {
    const char* nome;
    DatiArchivioMenu clienti;
    const char* lungo;
    const char* breve;
  };
  // In the long title the short form keeps "Clienti della", 13 characters, since "sede" would take
  // it to 18. The long form keeps 27 characters of the title, up to "centrale"; "di" ends at the
  // 30th character of the title and is already left out, so this row guards the edge of the limit.
  const Riga righe[] = {
      {"not open: the default", {}, "  Clienti", "Clienti"},
      {"open with its own title", Aperto("Pazienti"), "  Pazienti", "Pazienti"},
      // Cut at the last blank not after 30 (and 14) characters, then "...".
      {"a long title", Aperto("Clienti della sede centrale di Milano"),
       "  Clienti della sede centrale...", "Clienti della..."},
  };
  for (const Riga& r : righe) {
    SCOPED_TRACE(r.nome);
    DatiNomiMenu dati;
    dati.archivi.clienti = r.clienti;
    const StatoMenu s = CalcolaNomiMenu(dati);
    const QString lungo = QString::fromUtf8(r.lungo);
    const QString breve = QString::fromUtf8(r.breve);
    for (const char* voce : {"Clienti2", "Clienti1", "Clienti6"})
      EXPECT_EQ(Testo(s, voce), lungo) << voce;
    // The prefix is put before the title already cut, so it does not use up the 14 characters: the
    // long title gives "Archivio Clienti della...".
    EXPECT_EQ(Testo(s, "Clienti5"), QStringLiteral("Archivio ") + breve);
    EXPECT_EQ(Testo(s, "MappaClienti1"), QStringLiteral("Visualizza Mappa ") + breve);
    EXPECT_EQ(Testo(s, "Clienti4"), breve);
    EXPECT_EQ(Testo(s, "ToolButton112"), breve);
    EXPECT_EQ(Sezione(s, Intestazione::Anagrafica, 1), breve);
    // The same title feeds two headers, the registry one and the statement one, so renaming the
    // customers must change both.
    EXPECT_EQ(Sezione(s, Intestazione::EstrattiConto, 1), breve);
    for (const char* pulsante : {"ToolButton45", "ToolButton46", "ToolButton47", "ToolButton48"}) {
      const StatoVoce* v = s.Trova(QString::fromLatin1(pulsante), D::SoloPulsante);
      // Fatal, since the hint title is read through the pointer on the next line.
      ASSERT_NE(v, nullptr) << pulsante;
      EXPECT_EQ(v->titoloSuggerimento, breve) << pulsante;
    }
  }
  // The other registries keep their defaults; articles have no E/Conto section.
  const StatoMenu s = CalcolaNomiMenu({});
  // With default data no registry is open, so each caption falls back to the usual name, still
  // with its indent or prefix.
  EXPECT_EQ(Testo(s, "Fornitori6"), QStringLiteral("  Fornitori"));
  EXPECT_EQ(Testo(s, "MappaFornitori1"), QStringLiteral("Visualizza Mappa Fornitori"));
  EXPECT_EQ(Sezione(s, Intestazione::EstrattiConto, 2), QStringLiteral("Fornitori"));
  EXPECT_EQ(Testo(s, "Articoli5"), QStringLiteral("  Articoli"));
  EXPECT_EQ(Testo(s, "Articoli4"), QStringLiteral("Archivio Articoli"));
  EXPECT_EQ(Sezione(s, Intestazione::Anagrafica, 3), QStringLiteral("Articoli"));
  // Checked on the pointer itself: the section must not be set at all, not even to an empty title.
  EXPECT_EQ(s.Sezione(Intestazione::EstrattiConto, 3), nullptr);
}

TEST(RegoleMenu, EmailItemsFollowTheRegistriesEmailField) {
  // The three low bits of the case number stand for customers, suppliers and contacts, which
  // covers all eight combinations. Case 5, for example, gives an e-mail field to customers and
  // contacts but not to suppliers.
  for (int caso = 0; caso < 8; ++caso) {
    SCOPED_TRACE(caso);
    DatiNomiMenu dati;
    dati.archivi.clienti.conEmail = caso & 1;
    dati.archivi.fornitori.conEmail = caso & 2;
    dati.archivi.contatti.conEmail = caso & 4;
    const StatoMenu s = CalcolaNomiMenu(dati);
    // The conversion to bool is needed: caso & 2 is 0 or 2 and caso & 4 is 0 or 4, and an optional
    // holding true compares as 1, so it would not equal 2 or 4.
    EXPECT_EQ(Visibile(s, "Email_CliRic"), bool(caso & 1));
    EXPECT_EQ(Visibile(s, "Email_ForRic"), bool(caso & 2));
    EXPECT_EQ(Visibile(s, "Email_PrsRic"), bool(caso & 4));
  }
}

TEST(RegoleMenu, FourthRegistryItemsExistOnlyWhileItIsOn) {
  // Shared by the on and off blocks, so every item shown while the registry is on is also proved
  // hidden when it is off.
  const std::initializer_list<const char*> voci = {
      "Personale_p",  "Personale_pp", "Personale_Save", "Analisi_p",
      "MappaPers1",   "Parametri_pp", "ToolButton129",  "ToolButton127",
      "ToolButton91", "ToolButton92", "ToolButton100",  "ToolButton125"};
  {
    SCOPED_TRACE("on, registry titled Contatti");
    const StatoMenu s = CalcolaMenuArchivioPersonale(true, Aperto("Contatti"));
    AttesoVisibile(s, voci, true);
    // The title follows the same forms as the other registries: indented in these three, after a
    // prefix in the two below, plain in Parametri_pp, on the button and in the section.
    for (const char* voce : {"Personale_p", "Personale_pp", "Personale_Save"})
      EXPECT_EQ(Testo(s, voce), QStringLiteral("  Contatti")) << voce;
    EXPECT_EQ(Testo(s, "Analisi_p"), QStringLiteral("Archivio Contatti"));
    EXPECT_EQ(Testo(s, "MappaPers1"), QStringLiteral("Visualizza Mappa Contatti"));
    EXPECT_EQ(Testo(s, "Parametri_pp"), QStringLiteral("Contatti"));
    EXPECT_EQ(Testo(s, "ToolButton129"), QStringLiteral("Contatti"));
    EXPECT_EQ(Sezione(s, Intestazione::Anagrafica, 4), QStringLiteral("Contatti"));
  }
  {
    SCOPED_TRACE("on, registry not open");
    // On but not open: the items exist all the same and take the default name "Personale".
    const StatoMenu s = CalcolaMenuArchivioPersonale(true, {});
    EXPECT_EQ(Testo(s, "Personale_p"), QStringLiteral("  Personale"));
    EXPECT_EQ(Sezione(s, Intestazione::Anagrafica, 4), QStringLiteral("Personale"));
  }
  {
    SCOPED_TRACE("off");
    // An open registry with a title is passed on purpose: the switch must win over it. The items
    // are hidden and their captions left alone, but the section title is set to empty, which is
    // why the expected value is an empty string and not the placeholder.
    const StatoMenu s = CalcolaMenuArchivioPersonale(false, Aperto("Contatti"));
    AttesoVisibile(s, voci, false);
    EXPECT_EQ(Sezione(s, Intestazione::Anagrafica, 4), QString());
    EXPECT_EQ(Testo(s, "Personale_p"), QStringLiteral("<non impostato>"));
  }
}

TEST(RegoleMenu, EachTablesItemNeedsTheLogicalFieldItOpens) {
  // The pair of registry and field identifies an item, not the field alone: fields 20 and 21
  // appear for both customers and suppliers and open different items.
  struct Riga {
    const char* voce;
    int registro;  // 0 customers, 1 suppliers, 2 articles
    int campo;
  };
  const Riga righe[] = {
      {"Tab_ScontisulleVendite", 2, 11},
      {"Tab_Listino_Cl", 0, 21},
      {"Tab_Sconti_Cl", 0, 20},
      {"Tab_CondizionidiPagamento_Cl", 0, 37},
      {"Tab_CodCli1t1", 0, 22},
      {"Tab_CodCli2t1", 0, 23},
      {"Tab_CodCli3t1", 0, 24},
      {"Tab_Listino_Fo", 1, 21},
      {"Tab_CondizionidiPagamento_Fo", 1, 29},
      {"Tab_Sconti_Fo", 1, 20},
  };
  // With every field: every item shown.
  QList<int> tutti;
  // Fields 1 to 179, well past the highest one in the table, 37. Extra fields must not disturb the
  // result.
  for (int n = 1; n < 180; ++n) tutti << n;
  ArchiviMenu pieni{Aperto("C", tutti), Aperto("F", tutti), Aperto("A", tutti), {}};
  const StatoMenu s = CalcolaVociTabelle(pieni);
  for (const Riga& r : righe) EXPECT_EQ(Visibile(s, r.voce, D::SoloVoce), true) << r.voce;
  // Each field alone, in each registry: only its own item shown.
  for (const Riga& r : righe) {
    SCOPED_TRACE(r.voce);
    ArchiviMenu archivi;
    // registro indexes this array, so its order must match the numbers given in the struct. Only
    // the chosen registry is opened; the others stay closed and must show nothing.
    DatiArchivioMenu* registri[] = {&archivi.clienti, &archivi.fornitori, &archivi.articoli};
    *registri[r.registro] = Aperto("R", {r.campo});
    const StatoMenu uno = CalcolaVociTabelle(archivi);
    for (const Riga& altra : righe) {
      // Both halves are needed. With field 21 in the customers, Tab_Listino_Cl is expected and
      // Tab_Listino_Fo is not, although its field number is the same.
      const bool atteso = altra.registro == r.registro && altra.campo == r.campo;
      EXPECT_EQ(Visibile(uno, altra.voce, D::SoloVoce), atteso) << altra.voce;
    }
  }
  // "Scadenze" of the customers stays visible, enabled by field 19.
  for (bool campo19 : {false, true}) {
    // The customers are open in both rounds, so the only difference is field 19, and it may change
    // the enabled flag but not the visibility.
    ArchiviMenu archivi;
    archivi.clienti = Aperto("C", campo19 ? QList<int>{19} : QList<int>{});
    const StatoMenu t = CalcolaVociTabelle(archivi);
    EXPECT_EQ(Visibile(t, "Tab_Scadenze_Cl", D::SoloVoce), true);
    EXPECT_EQ(Abilitata(t, "Tab_Scadenze_Cl", D::SoloVoce), campo19);
  }
}

TEST(RegoleMenu, CategoriesCaptionNamesSuppliersWhenShared) {
  // The ampersand marks the letter that Qt underlines as the keyboard shortcut, so it is part of
  // the expected text and stays before "Clienti" in both forms.
  EXPECT_EQ(Testo(CalcolaCaptionCategorie(true), "CategorieClienti1"),
            QStringLiteral("Categorie &Clienti/Fornitori"));
  EXPECT_EQ(Testo(CalcolaCaptionCategorie(false), "CategorieClienti1"),
            QStringLiteral("Categorie &Clienti"));
}

TEST(RegoleMenu, ExpiryItemsNeedAValidExpiryFieldAndTheFourthItsSetting) {
  // attesi follows the order of voci below: customers, suppliers, articles, fourth registry.
  // genitore is the parent item, expected whenever at least one of the four is shown.
  struct Riga {
    const char* nome;
    bool clienti, fornitori, articoli, contatti, personalizzabili;
    bool attesi[4];
    bool genitore;
  };
  // The setting counts for the fourth registry only: with suppliers alone it is off and their item
  // is still shown. When it hides the only candidate, the parent goes too, so no empty submenu is
  // left.
  const Riga righe[] = {
      {"none", false, false, false, false, true, {false, false, false, false}, false},
      {"suppliers only", false, true, false, false, false, {false, true, false, false}, true},
      {"fourth, setting on", false, false, false, true, true, {false, false, false, true}, true},
      {"fourth, setting off",
       false,
       false,
       false,
       true,
       false,
       {false, false, false, false},
       false},
      {"all", true, true, true, true, true, {true, true, true, true}, true},
  };
  const char* voci[] = {"ScadClienti1", "ScadFornitori1", "ScadArticoli1", "ScadPersonal1"};
  for (const Riga& r : righe) {
    SCOPED_TRACE(r.nome);
    // The titles differ from the usual names for customers, suppliers and articles, so a caption
    // check cannot pass on a default.
    ArchiviMenu a{Aperto("Pazienti"), Aperto("Laboratori"), Aperto("Prodotti"), Aperto("Contatti")};
    a.clienti.conScadenza = r.clienti;
    a.fornitori.conScadenza = r.fornitori;
    a.articoli.conScadenza = r.articoli;
    a.contatti.conScadenza = r.contatti;
    const StatoMenu s = CalcolaMenuScadenzeArchivi(a, r.personalizzabili);
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(Visibile(s, voci[i], D::SoloVoce), r.attesi[i]) << voci[i];
    EXPECT_EQ(Visibile(s, "ControllaScadenzedei1"), r.genitore);
    // The caption is expected on every row, even where the item is hidden: an open registry is
    // enough to set it.
    EXPECT_EQ(Testo(s, "ScadFornitori1", D::SoloVoce), QStringLiteral("Laboratori"));
    EXPECT_EQ(Testo(s, "ScadPersonal1", D::SoloVoce), QStringLiteral("Contatti"));
  }
  // A registry not open: its item hidden, its caption left as it is.
  const StatoMenu s = CalcolaMenuScadenzeArchivi({}, true);
  EXPECT_EQ(Visibile(s, "ScadClienti1", D::SoloVoce), false);
  EXPECT_EQ(Testo(s, "ScadClienti1", D::SoloVoce), QStringLiteral("<non impostato>"));
}

TEST(RegoleMenu, AnExpiryOrEmailFieldCountsOnlyWithinTheRegistrysFields) {
  struct Riga {
    int campo;
    bool valido;
  };
  // With 12 fields the valid numbers run from 1 to 12 inclusive. The rows sit on both edges: 0 and
  // 13 are refused, and so is -1.
  const Riga righe[] = {{-1, false}, {0, false}, {1, true}, {12, true}, {13, false}};
  for (const Riga& r : righe) {
    SCOPED_TRACE(r.campo);
    RecArchivio archivio;
    archivio.Arita = 12;
    // The same number goes into both fields so that each row tests the two flags at once; they
    // must share the same range check.
    archivio.DAT.iNcScadenza = r.campo;
    archivio.DAT.iNcEmail = r.campo;
    const DatiArchivioMenu dati = DatiArchivioPerMenu(&archivio);
    EXPECT_TRUE(dati.aperto);
    EXPECT_EQ(dati.conScadenza, r.valido);
    EXPECT_EQ(dati.conEmail, r.valido);
  }
  // A null registry is accepted and read as not open, which lets the rules fall back to default
  // names without a check by the caller.
  EXPECT_FALSE(DatiArchivioPerMenu(nullptr).aperto);
}

TEST(RegoleMenu, CategoryKindsNameTheCodeItems) {
  // The position gives the meaning: 0 to 2 name the customer codes, 3 to 5 the product codes and 6
  // the product type. TipoProd1 therefore takes the last name, although it comes before the
  // product codes in the table below.
  const std::array<QString, 7> nomi = {QStringLiteral("Zona"),    QStringLiteral("Agente"),
                                       QStringLiteral("Settore"), QStringLiteral("Marca"),
                                       QStringLiteral("Linea"),   QStringLiteral("Reparto"),
                                       QStringLiteral("Tipo")};
  const StatoMenu s = CalcolaCaptionCodici(nomi);
  const std::pair<const char*, const char*> righe[] = {
      {"CodCli11", "Zona"},        {"Tab_CodCli1t1", "Zona"}, {"CodCli21", "Agente"},
      {"Tab_CodCli2t1", "Agente"}, {"CodCli31", "Settore"},   {"Tab_CodCli3t1", "Settore"},
      {"TipoProd1", "Tipo"},       {"CodProd11", "Marca"},    {"CodProd21", "Linea"},
      {"CodProd31", "Reparto"}};
  for (auto [voce, testo] : righe) EXPECT_EQ(Testo(s, voce), QString::fromUtf8(testo)) << voce;
}

TEST(RegoleMenu, StatementDataItemsFollowTheSettingOrTheRegistryFields) {
  // impostazione is compared as a number, not used as a flag: 1 shows both items, and any other
  // value tried here leaves each one to its own registry.
  struct Riga {
    int impostazione;
    bool campiClienti, campiFornitori;
    bool clienti, fornitori;
  };
  // The third row uses setting 2 with customer fields only: customers are shown and suppliers are
  // not, so a rule that treated every nonzero setting as 1 would fail on suppliers.
  const Riga righe[] = {{1, false, false, true, true},
                        {0, false, false, false, false},
                        {2, true, false, true, false},
                        {0, false, true, false, true}};
  for (const Riga& r : righe) {
    SCOPED_TRACE(testing::Message() << r.impostazione << r.campiClienti << r.campiFornitori);
    // Neither registry is opened here; the rule has to go by the statement fields flag alone.
    ArchiviMenu a;
    a.clienti.campiEstrattoConto = r.campiClienti;
    a.fornitori.campiEstrattoConto = r.campiFornitori;
    const StatoMenu s = CalcolaVociDatiEC(r.impostazione, a);
    EXPECT_EQ(Visibile(s, "AggiornaFatturatoMedio1"), r.clienti);
    EXPECT_EQ(Visibile(s, "AggiornaFatturatoMedio2"), r.fornitori);
  }
}

TEST(RegoleMenu, MonthItemsNameTheMonthsAroundTheWorkingMonth) {
  // The current and previous months are named without a year, while the entries of the longer
  // lists carry it. Only the first and last entries of the past list and of the next-months list
  // are checked.
  struct Riga {
    int mese, anno;
    const char* attuale;
    const char* precedente;
    const char* primoPrima;   // PN011: two months before
    const char* ultimoPrima;  // PN121: thirteen months before
    const char* primoDopo;    // SN011
    const char* ultimoDopo;   // Sn031
  };
  // January and December are here for the change of year. From January 2025, two months back is
  // November 2024 and thirteen back is December 2023, two years earlier by number; from December
  // 2025, one month on is January 2026 and three on is March 2026.
  const Riga righe[] = {
      {1, 2025, "Gennaio", "Dicembre", "Novembre 2024", "Dicembre 2023", "Febbraio 2025",
       "Aprile 2025"},
      {3, 2026, "Marzo", "Febbraio", "Gennaio 2026", "Febbraio 2025", "Aprile 2026", "Giugno 2026"},
      {12, 2025, "Dicembre", "Novembre", "Ottobre 2025", "Novembre 2024", "Gennaio 2026",
       "Marzo 2026"},
  };
  for (const Riga& r : righe) {
    SCOPED_TRACE(r.attuale);
    const StatoMenu s = CalcolaCaptionMesi(r.mese, r.anno);
    const QString attuale = QString::fromUtf8(r.attuale);
    const QString precedente = QString::fromUtf8(r.precedente);
    EXPECT_EQ(Testo(s, "Meseatt1"), QStringLiteral("P.N. di ") + attuale);
    EXPECT_EQ(Testo(s, "Meseprec1"), QStringLiteral("P.N. di ") + precedente);
    const StatoVoce* b4 = s.Trova(QStringLiteral("ToolButton4"), D::SoloPulsante);
    const StatoVoce* b3 = s.Trova(QStringLiteral("ToolButton3"), D::SoloPulsante);
    ASSERT_TRUE(b4 && b3);
    // The button caption is limited to nine characters. "Settembre", the longest Italian month
    // name, has exactly nine, so no month is really shortened, and the hint carries the full name
    // anyway.
    EXPECT_EQ(b4->testo, attuale.left(9));
    EXPECT_EQ(b4->suggerimento,
              QStringLiteral("Visualizza la scheda di Prima Nota del mese di ") + attuale);
    EXPECT_EQ(b3->testo, precedente.left(9));
    EXPECT_EQ(b3->suggerimento,
              QStringLiteral("Visualizza la scheda di Prima Nota del mese di ") + precedente);
    // Two items with different names show the same month and must not drift apart; the same holds
    // for the three pairs below.
    for (const char* v : {"PN011", "p011"}) EXPECT_EQ(Testo(s, v), QString::fromUtf8(r.primoPrima));
    for (const char* v : {"PN121", "p121"})
      EXPECT_EQ(Testo(s, v), QString::fromUtf8(r.ultimoPrima));
    for (const char* v : {"SN011", "s011"}) EXPECT_EQ(Testo(s, v), QString::fromUtf8(r.primoDopo));
    for (const char* v : {"Sn031", "s031"}) EXPECT_EQ(Testo(s, v), QString::fromUtf8(r.ultimoDopo));
    // The month commands are enabled with their captions.
    AttesoAbilitato(
        s, {"Meseatt1", "Meseprec1", "SaldiMensili1", "ToolButton4", "ToolButton3", "ToolButton9"},
        true);
  }
}

TEST(RegoleMenu, UpdateItemsFollowOnlineUpdatesAndTheSupportItemsAreShown) {
  for (bool online : {false, true}) {
    SCOPED_TRACE(online);
    const StatoMenu s = CalcolaMenuAssistenza(online);
    // These four follow the switch together, so when online updates are off they must be hidden
    // explicitly and not just left out.
    AttesoVisibile(s,
                   {"Aggiornamentionline1", "VerificasecisonoAggiornamenti1",
                    "ComerendereportableilProgramma1", "ComedisinstallareilProgramma1"},
                   online);
    EXPECT_EQ(Testo(s, "SalvataggioPeriodico1"), QStringLiteral("&Salvataggio Dati"));
    // Shown in both rounds. Several of them are also handled by other rules, such as
    // CancellaArchivio1 and CreaNuovo_pp, whose enabled flag follows the workstation: here only
    // visibility is decided, so an item can be shown and still be disabled.
    AttesoVisibile(s,
                   {"AssistenzaTelefonica1", "InvioDatiinAssistenza1", "VideoCorsisuYouTube1",
                    "Livellosuperiore1", "Programma1", "CreaDocumentoElettronicoinXml1",
                    "Archiviazione2", "InviofilearchivioFEzip1", "CreaNuovo_pp",
                    "CancellaArchivio1", "RipristinaArchiviSalvati1", "RiepilogoMensile1",
                    "MappaFornitori1", "Grafici1", "AnalisiPrimaNota1", "StampainPdf2", "Esporta7"},
                   true);
  }
}

}  // namespace
}  // namespace qo
