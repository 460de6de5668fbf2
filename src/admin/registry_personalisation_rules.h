#pragma once

// The rules of the registry personalisation window ("Personalizzazione Anagrafica"): which
// fields of a registry are active in its record view and in its search. The window edits one
// tick per field (entry i-1 for the field at position i); these routines fill the ticks from
// the registry, apply a usage level or a feature box, read and write saved profiles and store
// the ticks back. No widget is touched here.

#include "registry/archive/archive_context.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace qo {

using SpuntePersonalizzazione = std::vector<bool>;

// The registry counts as of the articles type (the articles registry or a registry whose
// option makes it one).
bool ArticoliPersonalizzazione(const RecArchivio* archivio);
// The extension of the registry's profiles ("paa", "pac", "paf", "pa_" + archive number).
QString EstensioneProfiloAnagrafica(const RecArchivio* archivio);
QString HelpPersonalizzazione(const RecArchivio* archivio);

// The list entry of a field: its name, with " (obbligatorio)" when mandatory.
QString VoceCampoPersonalizzazione(const INF_CAMPI& campo);
QStringList VociPersonalizzazione(const RecArchivio* archivio);
bool CampoObbligatorio(const INF_CAMPI& campo);

// The ticks of a view: tpAttiva 2 ("ricerca") the search activation, else the registry-view
// activation with the mandatory fields always ticked.
SpuntePersonalizzazione SpunteDaVista(const RecArchivio* archivio, int tpAttiva);

// The count line under the list.
QString TestoContaCampi(int spuntati);

// The feature boxes of the window.
enum CasellaPersonalizzazione {
  CasTaglieColori,
  CasProvvigione,
  CasQtaImpegnata,
  CasAnalisiArticoli,
  CasFatturato,
  CasAnalisiClienti,  // customers' or suppliers' sales analysis
  CasDestinazione,
  NumCasellePersonalizzazione
};
// The standard fields a box stands for in this registry (empty: the box does not apply).
std::vector<int> CampiCasella(const RecArchivio* archivio, CasellaPersonalizzazione casella);

struct StatoCaselle {
  bool visibile[NumCasellePersonalizzazione] = {};
  bool spuntata[NumCasellePersonalizzazione] = {};
  // Number of sale prices in use (1..5), 0 when none is ticked; articles type only.
  int prezzi = 0;
};
// The boxes as the ticks stand.
StatoCaselle CaselleDaSpunte(const RecArchivio* archivio, const SpuntePersonalizzazione& spunte);
// A box clicked: all its fields take its state.
void ApplicaCasella(const RecArchivio* archivio, CasellaPersonalizzazione casella, bool stato,
                    SpuntePersonalizzazione& spunte);
// The sale-price count (1..5; anything else leaves the ticks) on price fields 7..10.
void ApplicaPrezzi(const RecArchivio* archivio, int prezzi, SpuntePersonalizzazione& spunte);

// Usage levels: 0 "Minima", 1 "Media", 2 "Tipica", 3 "Completa". distintaBase: the bills of
// materials are managed (article field 48). prezzi takes the price count the level sets
// (unchanged for "Completa").
void ApplicaLivello(const RecArchivio* archivio, int livello, bool distintaBase,
                    SpuntePersonalizzazione& spunte, int& prezzi);

// Profiles: files with the registry's extension in the archives folder.
// The profile files, sorted, as full paths.
QStringList FileProfili(const QString& cartella, const QString& estensione);
// Ticks the entries whose text matches a saved entry exactly; false when the file could not
// be read (the ticks are then as they were).
bool LeggiProfilo(const QString& percorso, const QStringList& voci,
                  SpuntePersonalizzazione& spunte);
// The profile's lines: per entry its text and "S" or "N".
QStringList RigheProfilo(const QStringList& voci, const SpuntePersonalizzazione& spunte);

// Stores the ticks after "OK" into the registry's activation and writes what changed; false
// when a file could not be written (the person has been told).
bool MemorizzaPersonalizzazione(RecArchivio* archivio, const SpuntePersonalizzazione& spunte,
                                int tpAttiva, bool campiPerUtente);

}  // namespace qo
