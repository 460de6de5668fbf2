#pragma once

// The routines above the registries that the table windows and their control helpers call:
// the document store's VAT cache, the due-date code builder and payment tables, the collection
// types and the saved configurations. The shell installs them at start
// (InstallaServiziSuperioriArchivi); a service not installed says so and gives the least
// result.

#include <QString>
#include <QStringList>

#include <functional>

namespace qo {

struct RecArchivio;

struct ServiziTabelleArchivi {
  // AzzeraCacheAliquotaIva: forgets the VAT rates read from the VAT table.
  std::function<void()> AzzeraCacheAliquotaIva;

  // CreaCodiceScadenze: the due-date code builder on a code; riporta takes the result back.
  std::function<void(const QString& iniziale, bool riporta, QString& risultato)> CreaCodiceScadenze;

  // ApriTabPagamenti: the payments table "TabPag3.tab" on a value; true when a row was chosen.
  std::function<bool(const QString& iniziale, QString& risultato)> ApriTabPagamenti;

  // ScegliTipoIncasso: a collection (incassi) or payment type picked from its table.
  std::function<QString(RecArchivio* archivio, bool incassi, bool soloVisualizza)>
      ScegliTipoIncasso;

  std::function<bool(const QString& titolo, const QString& pulsante, const QString& nomeIniziale,
                     int flags, const QString& filtro, const QString& estensione,
                     const QString& cartella)>
      ScegliFileConfigurazioni;
};

// The installed services; every member is callable (a service not installed logs itself).
ServiziTabelleArchivi& ServiziTabelle();
// Every service back to its default body (AzzeraStatoArchivi calls it).
void AzzeraServiziTabelle();

}  // namespace qo
