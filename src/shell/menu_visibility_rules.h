#pragma once

// The rules of the main window's menus worked out on values: from the settings, the user's
// rights, the document-type names and what the open registries carry, which menu items, tool
// buttons and tabs are shown or enabled and what they read. Nothing here touches a widget:
// the main window puts the result into its controls (ApplicaStatoMenu, main_window_menu_state.h).

#include <QList>
#include <QString>

#include <array>
#include <optional>
#include <span>
#include <vector>

namespace qo {

struct RecArchivio;

// Where one setting goes: the menu item and the tool button of that name (either may be
// missing), only one of the two, or the work-area tab of that name.
enum class DestinazioneVoce { VoceEPulsante, SoloVoce, SoloPulsante, Scheda };

// What the rules set on one item; what they leave as it is stays empty.
struct StatoVoce {
  QString nome;
  DestinazioneVoce destinazione = DestinazioneVoce::VoceEPulsante;
  std::optional<bool> visibile;
  std::optional<bool> abilitata;
  std::optional<QString> testo;
  std::optional<QString> suggerimento;
  // The hint of a registry's tool button: this title, ": " and the button's own caption
  // (the buttons read "Nuovo", "Modifica", ... for every registry).
  std::optional<QString> titoloSuggerimento;
  std::optional<int> immagine;  // the picture of the item or button (its "ImageIndex")
};

// The header controls above the tool bars whose sections the menu names caption.
enum class Intestazione { Vendite, Acquisti, Anagrafica, EstrattiConto };

struct TestoSezione {
  Intestazione intestazione = Intestazione::Vendite;
  int sezione = 1;  // 1-based
  QString testo;
};

// What one refresh of the menus sets, in the order it is applied. An item named twice keeps
// one entry where a later setting of the same property wins.
struct StatoMenu {
  std::vector<StatoVoce> voci;
  std::vector<TestoSezione> sezioni;

  // The entry of that item, added when missing.
  StatoVoce& Voce(const QString& nome,
                  DestinazioneVoce destinazione = DestinazioneVoce::VoceEPulsante);
  // The entry of that item; nullptr when the rules leave it as it is.
  const StatoVoce* Trova(const QString& nome,
                         DestinazioneVoce destinazione = DestinazioneVoce::VoceEPulsante) const;
  // The text of a header section; nullptr when the rules leave it as it is.
  const QString* Sezione(Intestazione intestazione, int sezione) const;
};

// --- The values the rules read.

// The workstation.
struct DatiPostazione {
  bool modoRete = false;
  int numPostazioni = 1;
  bool postazioneServer = false;
};
// More than one workstation shares the data.
bool PiuPostazioni(const DatiPostazione& postazione);
// Restructuring of shared files is allowed in single-user mode and on the server.
bool RistrutturazioneAmmessa(const DatiPostazione& postazione);

// What the menus need of one registry; all empty when it is not open.
struct DatiArchivioMenu {
  bool aperto = false;
  QString titolo;                   // TitoloArchivio
  bool conEmail = false;            // its options name a valid e-mail field
  bool conScadenza = false;         // its options name a valid expiry field
  bool campiEstrattoConto = false;  // it carries the statement-of-account fields
  QList<int> campiLogici;           // the logical fields it carries (CampoLogicoPresente)
};
// The values of an open registry (nullptr: not open).
DatiArchivioMenu DatiArchivioPerMenu(const RecArchivio* archivio);

struct ArchiviMenu {
  DatiArchivioMenu clienti;
  DatiArchivioMenu fornitori;
  DatiArchivioMenu articoli;
  DatiArchivioMenu contatti;  // the fourth, customisable registry
};

// The names of the document types on the menus (the sales and the purchase side).
struct NomiDocumentiMenu {
  QString preventivi;
  QString ordiniVendite, ddtVendite, fattureVendite;
  QString trasfOrdiniVendite, trasfDdtVendite, trasfFattureVendite;
  QString ordiniAcquisti, ddtAcquisti, fattureAcquisti;
  QString trasfDdtAcquisti, trasfFattureAcquisti;
};

struct DatiMenuArchivi {
  DatiPostazione postazione;
  // The silent access check of module 26 (asked only when restructuring is allowed).
  bool accessoCancellazione = false;
  int vistaCodiciMovimento = 0;
  bool feFirmaDigitale = false;
  bool feInvioPec = false;
  bool invioSdiPortale = false;
  bool accountPecLettura = false;  // the certified-mail reading account is named
  bool feConservazione = false;
};

struct DatiMenuFE {
  bool fattureVenditeSpuntate = false;   // the "Fatture" tool-button choice of Documenti
  bool fattureAcquistiSpuntate = false;  // the same of Acquisti
  bool invioSdiPortale = false;
  bool secondaPec = false;
};

struct DatiNomiMenu {
  NomiDocumentiMenu documenti;
  bool comandiRiservati = false;
  DatiPostazione postazione;
  bool gestioneUtenti = false;
  int formatoEdi = 0;
  bool esportazioneFilconad = false;
  ArchiviMenu archivi;
  bool programmaAssistenza = false;  // the remote-support program's file exists
};

// --- The rules, one per refresh of the main window's menus.

// Each main menu and its tab follow their area switch (aree[1..10]).
StatoMenu CalcolaVisibilitaAree(std::span<const bool, 11> aree);
StatoMenu CalcolaMenuPrincipali(bool abilita);
StatoMenu CalcolaMenuArchivi(const DatiMenuArchivi& dati);
StatoMenu CalcolaMenuFE(const DatiMenuFE& dati);
// accesso: the silent access check of module 26.
StatoMenu CalcolaComandiAnagrafica(bool accesso, const DatiPostazione& postazione);
StatoMenu CalcolaComandiMese();
// The names of AggiornaNomiMenu, without the refreshes it runs after them.
StatoMenu CalcolaNomiMenu(const DatiNomiMenu& dati);
StatoMenu CalcolaMenuArchivioPersonale(bool attivo, const DatiArchivioMenu& contatti);
StatoMenu CalcolaVociTabelle(const ArchiviMenu& archivi);
StatoMenu CalcolaCaptionCategorie(bool comuni);
StatoMenu CalcolaMenuScadenzeArchivi(const ArchiviMenu& archivi, bool personalizzabili);
// nomi: the names of category kinds 0 to 6 (NomeTipoCategoria).
StatoMenu CalcolaCaptionCodici(const std::array<QString, 7>& nomi);
StatoMenu CalcolaVociDatiEC(int aggiornaAnagraficaDaEC, const ArchiviMenu& archivi);
// The month commands of the working month and year (enabled, then captioned).
StatoMenu CalcolaCaptionMesi(int mese, int anno);
StatoMenu CalcolaMenuAssistenza(bool aggiornamentiOnline);

// Long title (two blanks + the title, or the default when the registry is not open, cut to
// 30 characters) and short title (cut to 14).
void TitoliArchivioMenu(const DatiArchivioMenu& archivio, const QString& predefinito,
                        QString& titoloLungo, QString& titoloBreve);

}  // namespace qo
