/*
 * Turns plain values into a StatoMenu, a list of settings for named controls and header sections,
 * without touching any widget. Each Calcola function starts a record, and the small helpers fill
 * it through StatoMenu::Voce, which merges settings for the same name and destination. Properties
 * that no rule sets stay empty, so separate refreshes can each govern one aspect of the same
 * control, for instance one its visibility and another its enabling. DatiArchivioPerMenu first
 * reduces a registry to the few facts the rules need, with a closed registry giving empty ones.
 */
#include "shell/menu_visibility_rules.h"

#include "foundation/dates/dates.h"
#include "foundation/text/text_utils.h"
#include "receivables/statements.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/registry_names.h"
#include "registry/services/menu_names.h"

#include <initializer_list>

namespace qo {

namespace {

using DV = DestinazioneVoce;

// Sets visibility and nothing else; an entry that already carries a text or an enabled state keeps
// it.
void MostraVoci(StatoMenu& s, std::initializer_list<const char*> nomi, bool mostra,
                DV destinazione = DV::VoceEPulsante) {
  for (const char* nome : nomi) s.Voce(QString::fromLatin1(nome), destinazione).visibile = mostra;
}

// Takes no destination, so enabling goes to the menu item and the tool button of each name
// together.
void AbilitaVoci(StatoMenu& s, std::initializer_list<const char*> nomi, bool abilita) {
  for (const char* nome : nomi) s.Voce(QString::fromLatin1(nome)).abilitata = abilita;
}

void TestoVoci(StatoMenu& s, std::initializer_list<const char*> nomi, const QString& testo,
               DV destinazione = DV::VoceEPulsante) {
  for (const char* nome : nomi) s.Voce(QString::fromLatin1(nome), destinazione).testo = testo;
}

// The Anagrafica buttons read the same ("Nuovo", "Modifica", ...) for every registry: each
// hint names the registry its button works on.
void SuggerimentiPulsantiRegistro(StatoMenu& s, std::initializer_list<const char*> pulsanti,
                                  const QString& titolo) {
  for (const char* nome : pulsanti)
    s.Voce(QString::fromLatin1(nome), DV::SoloPulsante).titoloSuggerimento = titolo;
}

// Sections are appended without looking for an earlier one, so a repeated section leaves two
// entries and StatoMenu::Sezione settles which counts.
void SezioneIntestazione(StatoMenu& s, Intestazione intestazione, int sezione,
                         const QString& testo) {
  s.sezioni.push_back({intestazione, sezione, testo});
}

}  // namespace

// The key is the name together with the destination: "ToolButton4" for item and button and
// "ToolButton4" for the button alone are two entries. The reference points into the vector and may
// dangle once another entry is added, so finish with it before the next call that can add one.
StatoVoce& StatoMenu::Voce(const QString& nome, DestinazioneVoce destinazione) {
  for (StatoVoce& v : voci)
    if (v.nome == nome && v.destinazione == destinazione) return v;
  // The six empty braces are the optional properties in the order of StatoVoce; a new property
  // there needs its place here as well.
  voci.push_back(StatoVoce{nome, destinazione, {}, {}, {}, {}, {}, {}});
  return voci.back();
}

// The destination must match exactly. "CodiciMovimento1", set for the menu item alone, is not
// found with the default destination. The pointer lasts only until the record's entries change.
const StatoVoce* StatoMenu::Trova(const QString& nome, DestinazioneVoce destinazione) const {
  for (const StatoVoce& v : voci)
    if (v.nome == nome && v.destinazione == destinazione) return &v;
  return nullptr;
}

// Runs to the end instead of stopping at the first match, so the last text given to a section
// wins, as it does when the sections are applied in order.
const QString* StatoMenu::Sezione(Intestazione intestazione, int sezione) const {
  const QString* testo = nullptr;
  for (const TestoSezione& t : sezioni)
    if (t.intestazione == intestazione && t.sezione == sezione) testo = &t.testo;
  return testo;
}

// Network mode alone is not enough: with modoRete true and numPostazioni 1 the answer is false.
bool PiuPostazioni(const DatiPostazione& postazione) {
  return postazione.modoRete && postazione.numPostazioni > 1;
}

bool RistrutturazioneAmmessa(const DatiPostazione& postazione) {
  return !postazione.modoRete || postazione.postazioneServer;
}

// Copies what the menus need, so the result does not depend on the registry staying open
// afterwards.
DatiArchivioMenu DatiArchivioPerMenu(const RecArchivio* archivio) {
  DatiArchivioMenu dati;
  if (!archivio) return dati;
  dati.aperto = true;
  dati.titolo = TitoloArchivio(archivio);
  // The option holds a field number counted from 1. Zero, a negative number or one beyond Arita
  // means no usable field, and the same test serves the expiry field.
  dati.conEmail = archivio->DAT.iNcEmail >= 1 && archivio->DAT.iNcEmail <= archivio->Arita;
  dati.conScadenza = archivio->DAT.iNcScadenza >= 1 && archivio->DAT.iNcScadenza <= archivio->Arita;
  dati.campiEstrattoConto = CampiEstrattoContoPresenti(archivio);
  // Logical field numbers run from 1 up to, but not including, MaxNumeriCampo. The list ends up in
  // ascending order without duplicates.
  for (int numero = 1; numero < MaxNumeriCampo; ++numero)
    if (CampoLogicoPresente(archivio, numero)) dati.campiLogici << numero;
  return dati;
}

void TitoliArchivioMenu(const DatiArchivioMenu& archivio, const QString& predefinito,
                        QString& titoloLungo, QString& titoloBreve) {
  // The default stands in only for a registry that is not open; an open one with an empty title
  // keeps the empty title. The two leading blanks are added after the shortening, so they do not
  // count towards the 30 characters.
  const QString titolo = archivio.aperto ? archivio.titolo : predefinito;
  titoloLungo = QStringLiteral("  ") + AbbreviaTesto(titolo, 30);
  titoloBreve = AbbreviaTesto(titolo, 14);
}

// The span has a fixed length of 11 so that area numbers can be used directly as indexes; element
// 0 is not read.
StatoMenu CalcolaVisibilitaAree(std::span<const bool, 11> aree) {
  StatoMenu s;
  MostraVoci(s,
             {"Importa_Prev", "Importa_OrdCl", "Importa_DdtCl", "Importa_FatCl", "Importa_OrdFo",
              "Importa_DdtFo", "Importa_FatFo"},
             true);
  // Area n: its main menu and, for the first eight, its tab.
  static const char* const menu[] = {"Anagrafica_1", "Vendite_2", "Acquisti_3", "ecClienti_4",
                                     "Magazzino_5",  "Pnota_6",   "Scadenze_7", "Analisi_8",
                                     "Archivi_9",    "abelle_10"};
  // Position ties the two tables to the area number, and nullptr marks areas 9 and 10, which have
  // no tab. Inserting a name in the middle would shift every area after it.
  static const char* const schede[] = {"TabSheet1", "TabSheet2", "TabSheet3_Acq", "TabSheet4",
                                       "TabSheet5", "TabSheet6", "TabSheet7",     "TabSheet8",
                                       nullptr,     nullptr};
  for (int area = 1; area <= 10; ++area) {
    // For area 5 this takes menu[4], "Magazzino_5", and schede[4], "TabSheet5", and both follow
    // aree[5].
    s.Voce(QString::fromLatin1(menu[area - 1])).visibile = aree[area];
    if (schede[area - 1])
      s.Voce(QString::fromLatin1(schede[area - 1]), DV::Scheda).visibile = aree[area];
  }
  // N69 is shown or hidden with area 5, although it is not one of the main menus.
  MostraVoci(s, {"N69"}, aree[5]);
  MostraVoci(s, {"ToolButton21", "Grafici2", "Grafici1"}, true);
  MostraVoci(s, {"Appuntamenti1"}, true);
  MostraVoci(s, {"TabSheet_App"}, true, DV::Scheda);
  return s;
}

// Sets enabling only, so a menu hidden by its area switch stays hidden when it is enabled.
// Utilit_11 has no area switch but is enabled and disabled with the others.
StatoMenu CalcolaMenuPrincipali(bool abilita) {
  StatoMenu s;
  AbilitaVoci(s,
              {"Anagrafica_1", "Vendite_2", "Acquisti_3", "ecClienti_4", "Magazzino_5", "Pnota_6",
               "Scadenze_7", "Analisi_8", "Archivi_9", "Utilit_11"},
              abilita);
  return s;
}

StatoMenu CalcolaMenuArchivi(const DatiMenuArchivi& dati) {
  StatoMenu s;
  // These two make sense only where several workstations share the data, so a single workstation
  // does not show them.
  MostraVoci(s, {"SbloccaArchivi1", "ListacompletaErrorieDomande1"},
             PiuPostazioni(dati.postazione));
  // These commands rebuild or move whole files, so a network workstation that is not the server
  // gets them disabled rather than hidden.
  const bool ristruttura = RistrutturazioneAmmessa(dati.postazione);
  AbilitaVoci(s,
              {"Ordina1",
               "Ordina2",
               "Ordina3",
               "ControlloDatiAnagrafica1",
               "CreaNuovo_pp",
               "Rinomina_pp",
               "Duplica_pp",
               "CopiaElementi_pp",
               "Lunghezza1",
               "Lunghezza2",
               "Lunghezza3",
               "Lunghezza_pp",
               "Cancella1",
               "Cancella2",
               "Cancella3",
               "Cancella_pp",
               "Aggiungi1",
               "Aggiungi2",
               "Aggiungi3",
               "Aggiungi_pp",
               "Sposta1",
               "Sposta2",
               "Sposta3",
               "Sposta_pp",
               "RipristinaArchiviSalvati1"},
              ristruttura);
  // CalcolaComandiAnagrafica sets the same item by the same two conditions. Keep the two in step,
  // or the item will depend on which refresh ran last.
  AbilitaVoci(s, {"CancellaArchivio1"}, ristruttura && dati.accessoCancellazione);
  MostraVoci(s, {"FatturePA1", "SpecificheTecniche1", "SelezionaAzienda1"}, true);

  // The menu item and the button have different names but must show the same picture, hence one
  // value for two entries: 113 when the view is 1, 10 for any other view.
  const int immagine = dati.vistaCodiciMovimento == 1 ? 113 : 10;
  s.Voce(QStringLiteral("CodiciMovimento1"), DV::SoloVoce).immagine = immagine;
  s.Voce(QStringLiteral("ToolButton14"), DV::SoloPulsante).immagine = immagine;

  MostraVoci(s, {"FirmaDigitale1", "FirmaDigitale2"}, dati.feFirmaDigitale);
  // Sending through the portal replaces certified mail. With feInvioPec and invioSdiPortale both
  // true, the sending items and the download items are all hidden; the download items also need a
  // named reading account.
  const bool invioPec = dati.feInvioPec && !dati.invioSdiPortale;
  MostraVoci(s, {"Inviotramitepec1", "Inviotramitepec2"}, invioPec);
  MostraVoci(s,
             {"Scaricadatidallapec1", "Scaricadatidallapec2", "ScaricadallapecleFERicevute1",
              "ScaricadallapecleFERicevute2"},
             invioPec && dati.accountPecLettura);
  MostraVoci(s, {"Conservazione1", "Conservazione2", "Conservazione3", "ConservazioneFatturePA1"},
             dati.feConservazione);
  return s;
}

// Only the buttons and import items tied to a tick, the certified-mail items and Donazione1 can be
// hidden here; the first group is shown whatever the data say.
StatoMenu CalcolaMenuFE(const DatiMenuFE& dati) {
  StatoMenu s;
  MostraVoci(
      s,
      {"FattureElettroniche1_Vend", "FattureElettroniche2_Acqu", "Importa_FatPA_Vend",
       "ImportaFatturaElettronica3_Vend", "TracciatiFilconad1", "DatiEuritmoEDI1", "N_Filconad"},
      true);
  MostraVoci(s, {"ToolButton_FE_Vend"}, dati.fattureVenditeSpuntate);
  MostraVoci(s,
             {"ToolButton_FE_Acqu", "ToolButton_ImpFE_Acqu", "ImportaFatturaElettronica1_Acqu",
              "ImportaFatturaElettronica2_Acqu"},
             dati.fattureAcquistiSpuntate);
  // Pec1 needs only that the portal is not in use, while Pec21 needs a second mailbox as well:
  // with secondaPec true and the portal on, both are hidden.
  const bool pec = !dati.invioSdiPortale;
  MostraVoci(s, {"Pec1"}, pec);
  MostraVoci(s, {"Pec21"}, dati.secondaPec && pec);
  MostraVoci(s, {"Donazione1"}, false);
  return s;
}

// Deleting and quick editing of single records depend on access alone; deleting a whole archive
// also requires that restructuring is allowed on this workstation.
StatoMenu CalcolaComandiAnagrafica(bool accesso, const DatiPostazione& postazione) {
  StatoMenu s;
  AbilitaVoci(
      s,
      {"Cancella6_Cli", "Cancella7_For", "Cancella5_Art", "Cancella_p", "ModificaRapida1_Cli",
       "ModificaRapida2_For", "ModificaRapida3_Art", "ModificaRapida4_p", "SeriediModRapide1_Cli",
       "SeriediModRapide2_For", "SeriediModRapide3_Art", "SeriediModRapide4_p"},
      accesso);
  AbilitaVoci(s, {"CancellaArchivio1"}, accesso && RistrutturazioneAmmessa(postazione));
  return s;
}

// Kept apart from the captions because it needs no month; CalcolaCaptionMesi starts from this
// record and adds the names.
StatoMenu CalcolaComandiMese() {
  StatoMenu s;
  AbilitaVoci(
      s, {"Meseatt1", "Meseprec1", "SaldiMensili1", "ToolButton4", "ToolButton3", "ToolButton9"},
      true);
  return s;
}

// The document names arrive ready made and are used as they are, without a fallback: an empty name
// gives an empty caption. Registry names do have a default, supplied through TitoliArchivioMenu.
StatoMenu CalcolaNomiMenu(const DatiNomiMenu& dati) {
  StatoMenu s;
  const NomiDocumentiMenu& n = dati.documenti;
  const QString trasferisci = QStringLiteral("Trasferisci ");

  // Sales documents.
  TestoVoci(s, {"Preventivi1v", "Preventivi2v", "Preventivi3v"}, n.preventivi);
  // Section numbers are positions in the header: quotations 1, orders 2, delivery notes 3,
  // invoices 4. They must match the layout of the Vendite header.
  SezioneIntestazione(s, Intestazione::Vendite, 1, n.preventivi);
  TestoVoci(s, {"Ordini1v", "Ordini2v", "Ordini3v"}, n.ordiniVendite);
  SezioneIntestazione(s, Intestazione::Vendite, 2, n.ordiniVendite);
  TestoVoci(s, {"DdT1v", "Ddt2v", "DdT4v"}, n.ddtVendite);
  SezioneIntestazione(s, Intestazione::Vendite, 3, n.ddtVendite);
  TestoVoci(s, {"Fatture1v", "Fatture2v", "Fatture3v"}, n.fattureVendite);
  SezioneIntestazione(s, Intestazione::Vendite, 4, n.fattureVendite);
  TestoVoci(s, {"TrasferiscinegliOrdini1v"}, trasferisci + n.trasfOrdiniVendite);
  TestoVoci(s, {"TrasferiscineiDdT1v", "TrasferiscineiDdT2v"}, trasferisci + n.trasfDdtVendite);
  TestoVoci(s,
            {"TrasferiscinelleFatture1v", "TrasferiscinelleFatture2v", "TrasferiscinelleFatture3v"},
            trasferisci + n.trasfFattureVendite);

  // Purchase documents.
  TestoVoci(s, {"Ordini1a", "Ordini2a", "Ordini4a"}, n.ordiniAcquisti);
  // Purchases have no quotations, so the numbering differs from sales: orders are section 1 here
  // and section 2 there.
  SezioneIntestazione(s, Intestazione::Acquisti, 1, n.ordiniAcquisti);
  TestoVoci(s, {"DdT1a", "Ddt2a", "DdT5a"}, n.ddtAcquisti);
  SezioneIntestazione(s, Intestazione::Acquisti, 2, n.ddtAcquisti);
  TestoVoci(s, {"TrasferiscineiDdT2a"}, trasferisci + n.trasfDdtAcquisti);
  TestoVoci(s, {"Fatture1a", "Fatture2a", "Fatture4a"}, n.fattureAcquisti);
  SezioneIntestazione(s, Intestazione::Acquisti, 3, n.fattureAcquisti);
  TestoVoci(s, {"TrasferiscinelleFatture2a", "TrasferiscinelleFatture3a"},
            trasferisci + n.trasfFattureAcquisti);

  // Reserved commands.
  MostraVoci(s,
             {"RiscriviOttimizza1", "RiscriviOttimizza2", "ConfigurazioneInizialedelProgramma1",
              "Logprogramma1", "RiscriviArchivio1", "rasformadatiVersionePrecedente1",
              "ConvertiDatidaVersione21", "RiconvertisologliEstrattiContoperlaversione31",
              "ImportadaBollaquint1", "ImportadaLurex1", "ImportadaQOR1"},
             dati.comandiRiservati);
  // Hidden here under the same condition that disables it in CalcolaMenuArchivi, so where
  // restructuring is not allowed the item is both hidden and disabled.
  MostraVoci(s, {"ControlloDatiAnagrafica1"}, RistrutturazioneAmmessa(dati.postazione));
  MostraVoci(s, {"Mettiinpausa1"}, dati.gestioneUtenti);

  // Only format 9 changes the caption: with the Filconad export on it reads "Crea file
  // Filconad/Euritmo", with it off "Crea file Euritmo". For other formats the export switch plays
  // no part.
  QString filconad = QStringLiteral("Crea file Filconad");
  if (dati.formatoEdi == 9)
    filconad = dati.esportazioneFilconad ? QStringLiteral("Crea file Filconad/Euritmo")
                                         : QStringLiteral("Crea file Euritmo");
  TestoVoci(s, {"CreaFilconad1"}, filconad);

  const ArchiviMenu& a = dati.archivi;
  // A closed registry has conEmail false, so its e-mail item is hidden without a separate test.
  MostraVoci(s, {"Email_CliRic"}, a.clienti.conEmail);
  MostraVoci(s, {"Email_ForRic"}, a.fornitori.conEmail);
  MostraVoci(s, {"Email_PrsRic"}, a.contatti.conEmail);

  // Registry names.
  QString lungo, breve;
  // lungo and breve are reused for each registry in turn, so all captions of one registry must be
  // set before the next TitoliArchivioMenu call overwrites them.
  TitoliArchivioMenu(a.clienti, QStringLiteral("Clienti"), lungo, breve);
  TestoVoci(s, {"Clienti2", "Clienti1", "Clienti6"}, lungo);
  TestoVoci(s, {"Clienti5"}, QStringLiteral("Archivio ") + breve);
  TestoVoci(s, {"MappaClienti1"}, QStringLiteral("Visualizza Mappa ") + breve);
  TestoVoci(s, {"Clienti4", "ToolButton112"}, breve);
  // Only the title is stored here; the button's own caption joins it when the hint is made, so a
  // button titled "Nuovo" in an open "Clienti" registry gets "Clienti: Nuovo".
  SuggerimentiPulsantiRegistro(s, {"ToolButton45", "ToolButton46", "ToolButton47", "ToolButton48"},
                               breve);
  SezioneIntestazione(s, Intestazione::Anagrafica, 1, breve);
  // Customers and suppliers fill sections 1 and 2 of the statement header as well; articles have
  // no statement section.
  SezioneIntestazione(s, Intestazione::EstrattiConto, 1, breve);
  TitoliArchivioMenu(a.fornitori, QStringLiteral("Fornitori"), lungo, breve);
  TestoVoci(s, {"Fornitori1", "Fornitori2", "Fornitori6"}, lungo);
  TestoVoci(s, {"Fornitori5"}, QStringLiteral("Archivio ") + breve);
  TestoVoci(s, {"MappaFornitori1"}, QStringLiteral("Visualizza Mappa ") + breve);
  TestoVoci(s, {"Fornitori4", "ToolButton113"}, breve);
  SuggerimentiPulsantiRegistro(s, {"ToolButton50", "ToolButton51", "ToolButton52", "ToolButton53"},
                               breve);
  SezioneIntestazione(s, Intestazione::Anagrafica, 2, breve);
  SezioneIntestazione(s, Intestazione::EstrattiConto, 2, breve);
  TitoliArchivioMenu(a.articoli, QStringLiteral("Articoli"), lungo, breve);
  TestoVoci(s, {"Articoli1", "Articoli2", "Articoli5"}, lungo);
  TestoVoci(s, {"Articoli4"}, QStringLiteral("Archivio ") + breve);
  TestoVoci(s, {"ToolButton114"}, breve);
  SuggerimentiPulsantiRegistro(s, {"ToolButton40", "ToolButton41", "ToolButton42", "ToolButton43"},
                               breve);
  // Section 4 of this header is left to CalcolaMenuArchivioPersonale, since the fourth registry
  // may be switched off.
  SezioneIntestazione(s, Intestazione::Anagrafica, 3, breve);

  // The two calls use opposite conditions, so either the items that start the program are shown or
  // the one offered in its absence, not both.
  MostraVoci(s, {"AvviasoftwareperTeleassistenza1", "eleassistenza2"}, dati.programmaAssistenza);
  MostraVoci(s, {"ProgrammaperAssistenzaremota1"}, !dati.programmaAssistenza);
  return s;
}

// Being active and being open are separate: an active registry that is not open still shows its
// items, captioned with the default "Personale".
StatoMenu CalcolaMenuArchivioPersonale(bool attivo, const DatiArchivioMenu& contatti) {
  StatoMenu s;
  if (attivo) {
    QString lungo, breve;
    TitoliArchivioMenu(contatti, QStringLiteral("Personale"), lungo, breve);
    TestoVoci(s, {"Personale_p", "Personale_pp", "Personale_Save"}, lungo);
    TestoVoci(s, {"Analisi_p"}, QStringLiteral("Archivio ") + breve);
    TestoVoci(s, {"MappaPers1"}, QStringLiteral("Visualizza Mappa ") + breve);
    TestoVoci(s, {"Parametri_pp", "ToolButton129"}, breve);
    SuggerimentiPulsantiRegistro(
        s, {"ToolButton127", "ToolButton91", "ToolButton92", "ToolButton100", "ToolButton125"},
        breve);
    SezioneIntestazione(s, Intestazione::Anagrafica, 4, breve);
  } else {
    // An inactive registry must clear its section explicitly, because leaving it out of the record
    // would keep the earlier name in the header.
    SezioneIntestazione(s, Intestazione::Anagrafica, 4, QString());
  }
  // Set in both cases so that switching the registry off hides what an earlier refresh showed. The
  // hidden items keep their old texts, which are set anew when it becomes active.
  MostraVoci(s,
             {"Personale_p", "Personale_pp", "Personale_Save", "Analisi_p", "MappaPers1",
              "Parametri_pp", "ToolButton129", "ToolButton127", "ToolButton91", "ToolButton92",
              "ToolButton100", "ToolButton125"},
             attivo);
  return s;
}

StatoMenu CalcolaVociTabelle(const ArchiviMenu& archivi) {
  StatoMenu s;
  // Each item of the tables menu opens the table of one logical field of its registry.
  struct Regola {
    const char* voce;
    // Points into the caller's archivi to avoid copying registry data, which is fine because the
    // table does not outlive the call.
    const DatiArchivioMenu* archivio;
    int campo;
  };
  // The number is a logical field, not a column position: Tab_Sconti_Cl appears only if the
  // customers' campiLogici contains 20. A closed registry has an empty list, so its items in this
  // table are hidden.
  const Regola regole[] = {
      {"Tab_ScontisulleVendite", &archivi.articoli, 11},
      {"Tab_Listino_Cl", &archivi.clienti, 21},
      {"Tab_Sconti_Cl", &archivi.clienti, 20},
      {"Tab_CondizionidiPagamento_Cl", &archivi.clienti, 37},
      {"Tab_CodCli1t1", &archivi.clienti, 22},
      {"Tab_CodCli2t1", &archivi.clienti, 23},
      {"Tab_CodCli3t1", &archivi.clienti, 24},
      {"Tab_Listino_Fo", &archivi.fornitori, 21},
      {"Tab_CondizionidiPagamento_Fo", &archivi.fornitori, 29},
      {"Tab_Sconti_Fo", &archivi.fornitori, 20},
  };
  for (const Regola& r : regole)
    s.Voce(QString::fromLatin1(r.voce), DV::SoloVoce).visibile =
        r.archivio->campiLogici.contains(r.campo);
  // Treated unlike the items above: it stays visible and is only disabled when customers lack
  // logical field 19.
  StatoVoce& scadenze = s.Voce(QStringLiteral("Tab_Scadenze_Cl"), DV::SoloVoce);
  scadenze.visibile = true;
  scadenze.abilitata = archivi.clienti.campiLogici.contains(19);
  return s;
}

StatoMenu CalcolaCaptionCategorie(bool comuni) {
  StatoMenu s;
  // The ampersand marks the letter after it as the keyboard mnemonic, so C works for both
  // captions.
  TestoVoci(s, {"CategorieClienti1"},
            comuni ? QStringLiteral("Categorie &Clienti/Fornitori")
                   : QStringLiteral("Categorie &Clienti"));
  return s;
}

StatoMenu CalcolaMenuScadenzeArchivi(const ArchiviMenu& archivi, bool personalizzabili) {
  StatoMenu s;
  struct Riga {
    const char* nome;
    // A reference to the caller's data, so a row must not be kept beyond this function.
    const DatiArchivioMenu& archivio;
    bool ammessa;
  };
  // The first three registries are always admitted; the fourth also needs the customisation
  // switch, even if it is open and has an expiry field.
  const Riga voci[] = {
      {"ScadClienti1", archivi.clienti, true},
      {"ScadFornitori1", archivi.fornitori, true},
      {"ScadArticoli1", archivi.articoli, true},
      {"ScadPersonal1", archivi.contatti, personalizzabili},
  };
  bool qualcuna = false;
  for (const Riga& v : voci) {
    StatoVoce& voce = s.Voce(QString::fromLatin1(v.nome), DV::SoloVoce);
    // A closed registry leaves the old caption in place, which does not show because the item is
    // hidden just below.
    if (v.archivio.aperto) voce.testo = v.archivio.titolo;
    const bool mostra = v.ammessa && v.archivio.aperto && v.archivio.conScadenza;
    voce.visibile = mostra;
    qualcuna = qualcuna || mostra;
  }
  // The parent entry is shown as soon as one registry qualifies, which avoids offering an empty
  // submenu.
  MostraVoci(s, {"ControllaScadenzedei1"}, qualcuna);
  return s;
}

// The index is the category kind: 0 to 2 are the customer codes, 3 to 5 the product codes and 6
// the product type. The item order below does not follow the index, so check the number and not
// the line.
StatoMenu CalcolaCaptionCodici(const std::array<QString, 7>& nomi) {
  StatoMenu s;
  TestoVoci(s, {"CodCli11", "Tab_CodCli1t1"}, nomi[0]);
  TestoVoci(s, {"CodCli21", "Tab_CodCli2t1"}, nomi[1]);
  TestoVoci(s, {"CodCli31", "Tab_CodCli3t1"}, nomi[2]);
  TestoVoci(s, {"TipoProd1"}, nomi[6]);
  TestoVoci(s, {"CodProd11"}, nomi[3]);
  TestoVoci(s, {"CodProd21"}, nomi[4]);
  TestoVoci(s, {"CodProd31"}, nomi[5]);
  return s;
}

// The value 1 shows both items whatever the registries contain. With any other value each item
// depends on its own registry, so customers with the statement fields and suppliers without them
// give only AggiornaFatturatoMedio1.
StatoMenu CalcolaVociDatiEC(int aggiornaAnagraficaDaEC, const ArchiviMenu& archivi) {
  StatoMenu s;
  MostraVoci(s, {"AggiornaFatturatoMedio1"},
             aggiornaAnagraficaDaEC == 1 || archivi.clienti.campiEstrattoConto);
  MostraVoci(s, {"AggiornaFatturatoMedio2"},
             aggiornaAnagraficaDaEC == 1 || archivi.fornitori.campiEstrattoConto);
  return s;
}

// With month 1 of 2024 the previous-month command names December, the twelve older entries run
// from November 2023 back to December 2022, and the three later ones are February, March and April
// 2024.
StatoMenu CalcolaCaptionMesi(int mese, int anno) {
  StatoMenu s = CalcolaComandiMese();
  const QString suggerimento = QStringLiteral("Visualizza la scheda di Prima Nota del mese di ");
  const QString attuale = NomeMese(mese);
  TestoVoci(s, {"Meseatt1"}, QStringLiteral("P.N. di ") + attuale);
  // The button gets its own entry because its caption is the bare month, without the "P.N. di " of
  // the menu item. The enabled state stays in the entry for item and button made by
  // CalcolaComandiMese.
  StatoVoce& pulsanteAttuale = s.Voce(QStringLiteral("ToolButton4"), DV::SoloPulsante);
  // The caption is limited to nine characters to suit a tool button; the hint carries the full
  // month name.
  pulsanteAttuale.testo = attuale.left(9);
  pulsanteAttuale.suggerimento = suggerimento + attuale;
  const QString precedente = NomeMese(NumeroMesePrecedente(mese));
  TestoVoci(s, {"Meseprec1"}, QStringLiteral("P.N. di ") + precedente);
  StatoVoce& pulsantePrecedente = s.Voce(QStringLiteral("ToolButton3"), DV::SoloPulsante);
  pulsantePrecedente.testo = precedente.left(9);
  pulsantePrecedente.suggerimento = suggerimento + precedente;

  // Each pair names two controls that show the same month, ordered from the most recent to the
  // oldest, since the loop steps back one month per pair.
  static const char* const precedenti[][2] = {
      {"PN011", "p011"}, {"PN021", "p021"}, {"PN031", "p031"}, {"PN041", "p041"},
      {"PN051", "p051"}, {"PN061", "p061"}, {"PN071", "p071"}, {"PN081", "p081"},
      {"PN091", "p091"}, {"PN101", "p101"}, {"PN111", "p111"}, {"PN121", "p121"}};
  int m = mese;
  int a = anno;
  MesePrecedente(m, a);  // the month before is "Mese prec"
  for (const auto& coppia : precedenti) {
    // Stepping before the caption is built skips the month already shown by "Meseprec1". The year
    // is carried along so that it changes when the steps cross January.
    MesePrecedente(m, a);
    const QString titolo = NomeMese(m) + QLatin1Char(' ') + QString::number(a);
    TestoVoci(s, {coppia[0], coppia[1]}, titolo);
  }
  static const char* const successivi[][2] = {
      {"SN011", "s011"}, {"SN021", "s021"}, {"Sn031", "s031"}};
  // The loop above has moved m and a thirteen months back, so the forward run must start again
  // from the working month.
  m = mese;
  a = anno;
  for (const auto& coppia : successivi) {
    MeseSuccessivo(m, a);
    const QString titolo = NomeMese(m) + QLatin1Char(' ') + QString::number(a);
    TestoVoci(s, {coppia[0], coppia[1]}, titolo);
  }
  return s;
}

// Only the first four items depend on online updates; the long list below is shown in either case.
StatoMenu CalcolaMenuAssistenza(bool aggiornamentiOnline) {
  StatoMenu s;
  MostraVoci(s,
             {"Aggiornamentionline1", "VerificasecisonoAggiornamenti1",
              "ComerendereportableilProgramma1", "ComedisinstallareilProgramma1"},
             aggiornamentiOnline);
  TestoVoci(s, {"SalvataggioPeriodico1"}, QStringLiteral("&Salvataggio Dati"));
  // This sets visibility alone. Items such as CancellaArchivio1 or CreaNuovo_pp are shown here,
  // while CalcolaMenuArchivi still decides whether they are enabled.
  MostraVoci(s,
             {"AssistenzaTelefonica1",
              "InvioDatiinAssistenza1",
              "VideoCorsisuYouTube1",
              "Livellosuperiore1",
              "Programma1",
              "CreaDocumentoElettronicoinXml1",
              "CreailFormatoElettronicoxml1",
              "Controllosufatturapagovit1",
              "Controllosufatturapagovit2",
              "Archiviazione1",
              "Archiviazione2",
              "ApriCartella2",
              "ApriCartella3",
              "InviaFatturealCommercialista3",
              "InviaFatturealCommercialista1",
              "InviofilearchivioFEzip2",
              "InviofilearchivioFEzip1",
              "CopiaDatixPalmare1",
              "CreaNuovo_pp",
              "Rinomina_pp",
              "Duplica_pp",
              "CopiaElementi_pp",
              "CancellaArchivio1",
              "RipristinaArchiviSalvati1",
              "RiepilogoMensile1",
              "ListinoPersonalizzato1",
              "VariazioneVenduto1",
              "VariazioneFatturato1",
              "Fatturato1",
              "Clienti5",
              "Fornitori5",
              "Articoli4",
              "MappaClienti1",
              "MappaFornitori1",
              "Magazzino2",
              "Grafici1",
              "Grafici2",
              "AnalisiPrimaNota1",
              "Stampa2",
              "Stampa3",
              "Stampa1",
              "StampainPdf1",
              "StampainPdf2",
              "Esporta1",
              "Esporta2",
              "Esporta3",
              "Esporta4",
              "Esporta5",
              "Esporta6",
              "Esporta7"},
             true);
  return s;
}

}  // namespace qo
