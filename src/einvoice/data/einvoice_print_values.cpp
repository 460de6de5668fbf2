/*
 * Turns a numbered print entry into one cleaned text drawn from the e-invoice record, which is
 * only read. ValoreElettronicoFE chooses the source by number: plain fields come straight from the
 * record, list positions and payment rows go through the functions in voci, and grids are
 * flattened into one line by the local helpers. A number without a case gives an empty text.
 */
#include "einvoice/data/einvoice_print_values.h"

#include "foundation/text/limits_flags.h"
#include "foundation/text/text_utils.h"

#include <QStringList>

namespace qo {

namespace {

// "Dati SAL" and "Allegati": the first column of every row joined with " - ".
QString PrimaColonnaUnita(const GrigliaFE& g) {
  QStringList parti;
  for (int r = 1; r <= g.NumeroRighe(); ++r) {
    // Cells are addressed column first and rows count from 1. Empty cells are left out, so no
    // doubled separators appear.
    const QString c = g.Cella(1, r);
    if (!c.isEmpty()) parti << c;
  }
  return parti.join(QStringLiteral(" - "));
}

// Line n of the first reference block switched on.
QString RigaRiferimenti(const DatiFatturaElettronica& d, int n) {
  struct Blocco {
    bool attivo;
    const GrigliaFE* griglia;
    const char* parola;
  };
  // The order is the priority: with both orders and contracts switched on, only the orders are
  // printed.
  const Blocco blocchi[] = {
      {d.CheckBox_212, &d.StringGrid_212, "Ordine"},
      {d.CheckBox_213, &d.StringGrid_213, "Contratto"},
      {d.CheckBox_214, &d.StringGrid_214, "Convenzione"},
      {d.CheckBox_215, &d.StringGrid_215, "Ricezione"},
      {d.CheckBox_216, &d.StringGrid_216, "Fatture Collegate"},
  };
  for (const Blocco& b : blocchi) {
    if (!b.attivo) continue;
    // The first active block decides the result. A line with columns 2, 6 and 7 all empty gives
    // nothing, even if other columns are filled, and later blocks are not tried.
    const GrigliaFE& g = *b.griglia;
    if (g.Cella(2, n).isEmpty() && g.Cella(6, n).isEmpty() && g.Cella(7, n).isEmpty())
      return QString();
    static const char* const etichette[] = {"Lin.", "N.", "", "Id", "Cod.", "CUP", "CIG"};
    QString t = QString::fromUtf8(b.parola) + QStringLiteral(": ");
    // Labels are indexed from 0 and columns from 1; column 3 has no label of its own. An order
    // with only "15" in column 2 reads "Ordine:   N. 15".
    for (int c = 1; c <= 7; ++c) {
      const QString v = g.Cella(c, n);
      if (!v.isEmpty())
        t += QStringLiteral("  ") + QString::fromUtf8(etichette[c - 1]) + QLatin1Char(' ') + v;
    }
    return t;
  }
  return QString();
}

}  // namespace

QString TestoStatoFE(int posizione) {
  static const char* const stati[] = {"da verificare   ", "Scartata    ", "Mancata consegna   ",
                                      "Consegnata  ", "Decorrenza termini"};
  // Position -1, used for a state the list does not have, falls outside the range and prints as
  // empty.
  return posizione >= 0 && posizione < 5 ? QString::fromUtf8(stati[posizione]) : QString();
}

QString ValoreElettronicoFE(const DatiFatturaElettronica& d, int n, const SelezioneVociFE& voci) {
  QString v;
  switch (n) {
    case 51: v = voci.testoVoce(ListaFE::TipoDocumento, d.Cb_TipDoc4); break;
    case 52: v = d.Ed_21162; break;
    case 53: v = d.Cbt_Divisa4; break;
    // Entries 54 to 56 are rows 1 to 3 of the reason grid.
    case 54: case 55: case 56: v = d.StringGrid_Causale.Cella(1, n - 53); break;
    case 57: v = d.Ed_Rif_126; break;
    case 58: v = d.Ed_CodUf1; break;
    case 59: v = d.Ed_NumInvio1; break;
    case 60: v = d.Ed_ProgrFile1; break;
    case 61: v = QString::number(d.SpinEdit_Inv); break;
    case 62: v = d.Ed_TitOnor6; break;
    case 63: v = d.Ed_NumEori6; break;
    case 64: v = FlagInSN(d.CheckBox_Fis6); break;
    case 65: v = d.Ed_IT6; break;
    case 66: v = d.RadioButton_UPA6 ? QStringLiteral("S") : QString(); break;
    case 67: v = d.RadioButton_Prv6 ? QStringLiteral("S") : QString(); break;
    case 68: v = d.Ed_PecCl1; break;
    case 71:
      if (d.CheckBox_24) v = voci.testoVoce(ListaFE::CondizioniPagamento, d.Cb_TipoPag6);
      break;
    case 72: case 73: case 74: case 75: case 76:
      // Entries 72 to 76 ask for payment rows 1 to 5.
      v = voci.descrizionePagamento(d, n - 71);
      break;
    case 77: case 78: case 79: case 80: case 81: v = RigaRiferimenti(d, n - 76); break;
    case 82: if (d.CheckBox_217) v = PrimaColonnaUnita(d.StringGrid_217); break;
    case 83: if (d.CheckBox_25) v = PrimaColonnaUnita(d.StringGrid_25); break;
    case 84: v = voci.testoVoce(ListaFE::TipoRitenuta, d.Cb_TipRit4); break;
    case 85: v = voci.testoVoce(ListaFE::CausalePagamento, d.Cb_CasPag4); break;
    case 86: v = voci.testoVoce(ListaFE::TipoCassa, d.Cb_TpCas4); break;
    case 87: v = voci.testoVoce(ListaFE::Natura, d.Cb_EsCas4); break;
    case 88: v = d.Ed_RifAmm4; break;
    case 89: v = d.Edit8_RifSdi; break;
    case 90: v = d.Edit9_Cons; break;
    case 91: v = d.Edit10_DtCons; break;
    case 92: v = TestoStatoFE(d.ComboBox_StatoFE); break;
    default: break;
  }
  // Every entry passes here, which also removes the padding blanks of the state names.
  return PulisciTesto(v);
}

}  // namespace qo
