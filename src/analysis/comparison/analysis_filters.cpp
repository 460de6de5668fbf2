/*
 * Decides whether a text, a category number or a customer passes the filters of an analysis.
 */
#include "analysis/comparison/analysis_filters.h"

#include "analysis/frame/analysis_frame_window.h"
#include "foundation/text/numeric_helpers.h"

namespace qo {

bool TestoPassaFiltro(const QString& valore, const QString& filtro,
                      const OpzioniFiltriTesto& opzioni) {
  QString v = valore;
  // The cut comes before the comparison, so "Roma Nord" with filter "ROM" is compared as "ROM".
  if (opzioni.parziale) v = v.left(filtro.size());
  v = Maiuscolo(v);
  bool esito;
  // "contenuto" wins over "ricLista" when both are set. Only the field is upper-cased here, so a
  // filter holding lower-case letters would not match.
  if (opzioni.contenuto)
    esito = v.contains(filtro);
  else if (opzioni.ricLista)
    esito = filtro.contains(v);
  else
    esito = v == filtro;
  return opzioni.diverso ? !esito : esito;
}

bool CategoriaPassaFiltro(int numero, const FiltroCategoriaAnalisi& filtro) {
  return PassaFiltroCategoria(filtro.modo, filtro.testo, filtro.diverso, numero);
}

QString TestoFiltroCategoria(int modo, const QString& voceCombo, const QString& elenco) {
  if (modo == 1) return EstraiPrimaParola(voceCombo);
  if (modo == 2) return elenco;
  return QString();
}

bool ClientePassaFiltro(QChar scelta, bool nuovoCliente) {
  const QChar c = scelta.toUpper();
  if (c == QLatin1Char('N')) return nuovoCliente;
  if (c == QLatin1Char('A')) return !nuovoCliente;
  return true;
}

}  // namespace qo
