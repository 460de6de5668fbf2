#pragma once

// The routines above the registries that the record editor itself calls: the lot window of a
// copied record, the article of a photo's code, the warehouse movement of a changed quantity,
// and the payment tables and types chosen for a
// field's value. The shell installs them at start (InstallaServiziSuperioriArchivi); a
// service not installed says so and gives the least result.

#include <QString>

#include <functional>

namespace qo {

struct ELEM;

struct ServiziSchedaArchivio {
  // LeggiNomeLotto: the lot window ("Lotto"); true when confirmed, the name in nome.
  std::function<bool(const QString& proposto, const QString& etichetta, const QString& testo,
                     int tipo, QString& nome)>
      LeggiNomeLotto;

  // CercaArticoloCodice: the article of a code (kind tipo of search), null when none.
  std::function<ELEM*(const QString& testo, int tipo)> CercaArticoloCodice;

  // RegistraMovimentoAnagrafica: a movement of the current quantity in the warehouse journal
  // (tipo 8 insertion, 9 change of the registry record).
  std::function<void(int tipo, int giorno, int mese, const QString& causale, const QString& unita,
                     const QString& descrizione, const QString& codice, double quantita,
                     double quantitaPrec, int anno)>
      RegistraMovimentoAnagrafica;

  // ApriTabellaDestPag / ApriTabPagamenti: the destinations (1) or payments (2) table window
  // and the payments table "TabPag3.tab"; true when a row was chosen (SceltaTabellaDestPag).
  std::function<bool(const QString& suffissoTitolo, const QString& nome, const QString& iniziale,
                     QString& risultato, int tipo)>
      ApriTabellaDestPag;
  std::function<bool(const QString& iniziale, QString& risultato)> ApriTabPagamenti;

  // ApriTipiPagamento: the payment-types window on a field's value; true when a value was
  // chosen, that value (TipoPagamentoScelto) in scelto.
  std::function<bool(const QString& nomeCampo, const QString& tabella, const QString& corrente,
                     int posizione, bool scelta, QString& scelto)>
      ApriTipiPagamento;
};

// The installed services; every member is callable (a service not installed logs itself).
ServiziSchedaArchivio& ServiziScheda();
// Every service back to its default body (AzzeraStatoArchivi calls it).
void AzzeraServiziScheda();

}  // namespace qo
