// The pieces every step is built from, with createElement and textContent only: a labelled
// box, a group of options, a list, a button, and the frame of a step (banner, heading, body
// and the row of « Enrere, Cancel·lar and the confirm button).
(typeof require === 'function' ? require('./node-declare.js') : Fitxes.declare)(this, 'ViewKit', [], function (root) {
  'use strict';

  let made = 0;
  function newId(prefix) {
    made += 1;
    return prefix + '-' + made;
  }

  // el('p', { className: 'x' }, ['text', child]): properties set as given, children appended.
  function el(tag, props, children) {
    const node = root.document.createElement(tag);
    Object.keys(props || {}).forEach(function (key) {
      if (key === 'attrs') Object.keys(props.attrs).forEach(function (a) { node.setAttribute(a, props.attrs[a]); });
      else if (key === 'dataset') Object.assign(node.dataset, props.dataset);
      else node[key] = props[key];
    });
    (children || []).forEach(function (child) {
      if (child === null || child === undefined) return;
      node.appendChild(typeof child === 'string' ? root.document.createTextNode(child) : child);
    });
    return node;
  }

  function button(text, onClick, className) {
    const b = el('button', { type: 'button', textContent: text, className: className || '' });
    b.addEventListener('click', onClick);
    return b;
  }

  // A labelled single-line box; onInput(value) on each change. Gives { row, input }.
  function textField(labelText, value, onInput, options) {
    const o = options || {};
    const id = newId('camp');
    const input = el('input', { type: 'text', id: id, value: value, spellcheck: false, autocomplete: 'off' });
    if (o.maxLength) input.maxLength = Math.max(o.maxLength, value.length);
    input.addEventListener('input', function () { onInput(input.value); });
    const label = el('label', { htmlFor: id, textContent: labelText });
    const line = el('div', { className: 'caixa' }, [input]);
    if (o.picker) line.appendChild(o.picker);
    const row = el('div', { className: 'camp' }, [label, line]);
    return { row: row, input: input, label: label };
  }

  // A group of options with a legend; choices: [{ value, text }]; onChange(value).
  function optionGroup(legendText, name, choices, chosen, onChange) {
    const fieldset = el('fieldset', { className: 'opcions' }, [el('legend', { textContent: legendText })]);
    const inputs = choices.map(function (choice) {
      const id = newId(name);
      const input = el('input', { type: 'radio', name: newId(name + '-grup'), id: id, value: String(choice.value),
        checked: choice.value === chosen });
      input.addEventListener('change', function () { if (input.checked) onChange(choice.value); });
      fieldset.appendChild(el('label', { htmlFor: id, className: 'opcio' }, [input, ' ' + choice.text]));
      return input;
    });
    // One name for the group: arrows move within it, Tab leaves it.
    const group = inputs.length ? inputs[0].name : '';
    inputs.forEach(function (input) { input.name = group; });
    return { row: fieldset, inputs: inputs };
  }

  // A drop-down list with a prompt; values: texts; chosen: a value or '' for none.
  function choiceList(labelText, values, chosen, onChange) {
    const id = newId('llista');
    const select = el('select', { id: id }, [el('option', { value: '', textContent: '' })]
      .concat(values.map(function (v) { return el('option', { value: v, textContent: v }); })));
    select.value = values.indexOf(chosen) >= 0 ? chosen : '';
    select.addEventListener('change', function () { onChange(select.value); });
    const row = el('div', { className: 'camp' }, [el('label', { htmlFor: id, textContent: labelText }), el('div', { className: 'caixa' }, [select])]);
    return { row: row, select: select };
  }

  // The frame of a step. banner: the wizard's banner; heading: what the step asks.
  // actions: { back, cancel, confirm, confirmText }. Gives { root, body, confirm }.
  function step(banner, heading, actions) {
    const body = el('div', { className: 'cos' });
    const row = el('div', { className: 'accions' });
    if (actions.back) row.appendChild(button('« Enrere', actions.back, 'enrere'));
    if (actions.cancel) row.appendChild(button('Cancel·lar', actions.cancel, 'cancel'));
    const confirm = actions.confirm ? button(actions.confirmText || 'Continuar »»', actions.confirm, 'continuar') : null;
    if (confirm) row.appendChild(confirm);
    const section = el('section', { className: 'pas' }, [
      el('p', { className: 'banner', textContent: banner }),
      el('h2', { className: 'pregunta', textContent: heading, tabIndex: -1 }),
      body, row,
    ]);
    return { root: section, body: body, confirm: confirm };
  }

  return { el: el, button: button, textField: textField, optionGroup: optionGroup, choiceList: choiceList, step: step };
});
