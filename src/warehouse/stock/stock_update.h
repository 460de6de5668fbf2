#pragma once

// The stock update: the one routine through which every stock-moving operation changes the
// articles' stock fields, writes the current-quantity movements and the warehouse-journal
// rows, and explodes bills of materials.

#include <QString>

namespace qo {

struct ARTC;

// What an update is to do and the data it copies into the journal rows.
struct DatiAggiornamentoGiacenze {
  QString NomeParte;       // ForCli, and the last suppliers / customers
  QString RifDoc;          // nBolFat
  // The type of the document whose rows move (the price format of the costs; a delivery
  // note's sale puts the products it explodes into the journal) and its reference tag added
  // to the journal rows' descriptions (empty: none).
  int TipoDoc = 0;
  QString Marcatore;
  bool Totali = false;     // supply, cost, load and sale fields
  bool Differita = false;  // kinds 1 and 4 recorded as 0 and 3
  bool Annulla = false;    // the rows taken back
  bool Pnota = false;      // a journal row per movement (the totals need it too)
  bool Quantita = false;   // field 22 and the bills of materials
  bool NuovoCliente = false;
  QString Citta, Zona, Cap, Prov;
  int CodCli3 = 0, CodCli2 = 0, CodCli1 = 0;  // party categories C, B, A
  int Anno = 0, Mese = 0, Giorno = 0;
  int TipoMov = 0;  // 0-13
};

// Moves the stock of each row of the list. False when the articles registry cannot be
// opened (nothing changed) and when a write failed: an article record or a journal row that
// could not be written is reported to the person with what was and was not recorded.
bool AggiornaGiacenzeDocumento(ARTC* righe, const DatiAggiornamentoGiacenze& dati);
// The same with the arguments one by one, in their traditional order.
bool AggiornaGiacenzeDocumento(ARTC* righe, const QString& nomeParte, const QString& rifDoc,
                               int tipoDoc, const QString& marcatore, bool totali, bool differita,
                               bool annulla, bool pnota, bool quantita, bool nuovoCliente,
                               const QString& citta, const QString& zona, const QString& cap,
                               const QString& prov, int codCli3, int codCli2, int codCli1, int anno,
                               int mese, int giorno, int tipoMov);

// Recursion bounds of one row: the depth of bills within bills, and the splits and
// explosions of one row of the list.
constexpr int ProfonditaMassimaDistinte = 12;
constexpr int MassimoEsplosioniRiga = 100;

bool CodiceNumericoValido(int valore);
bool RigaInUscita(int tipo, double quantita);
int TipoMovimentoRegistrato(int tipo, bool differita);
QString SecondoCampo(const QString& testo);

}  // namespace qo
