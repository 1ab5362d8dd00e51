// getUserMedia, in front of WebKit's, which picks devices by itself and knows no screens or windows. The page's
// delegate in the main process decides what a request gets: then WebKit is asked for exactly those devices, and a
// screen or window becomes a canvas's stream, drawn from pictures of it.
//
//   request(answer, origin, userGesture, audioType, videoType, audioId, videoId): `answer(result, devicesJson)`
//   capture(deliver, sourceId, maxWidth, maxHeight): a number, under which `deliver(width, height)` reports each
//     picture (0 by 0 when the source is gone); `take(number, buffer)` copies it out, `next(number)` asks for
//     another and `stop(number)` ends it.
(request, capture, take, next, stop) => {
  'use strict';
  // Pages that are no secure context have no capture devices to ask for.
  if (typeof MediaDevices === 'undefined') return;
  const { apply } = Reflect;
  const { defineProperty, getOwnPropertyDescriptor } = Object;
  const NativeDOMException = DOMException;
  const NativePromise = Promise;
  const parse = JSON.parse;
  const theDocument = document;
  const theLocation = location;
  const theNavigator = navigator;
  const createElement = Document.prototype.createElement;
  const { getUserMedia, enumerateDevices } = MediaDevices.prototype;
  const getOrigin = getOwnPropertyDescriptor(Location.prototype, 'origin')?.get ??
    getOwnPropertyDescriptor(location, 'origin').get;
  const getActivation = getOwnPropertyDescriptor(Navigator.prototype, 'userActivation')?.get;
  const dispatchEvent = EventTarget.prototype.dispatchEvent;
  const NativeEvent = Event;
  const later = setTimeout;
  const now = Date.now;

  // What a stream is made of, taken at the first request: most pages never make one, and taking these has the engine
  // make the prototypes of each of their interfaces in every frame.
  let streams;
  const streamInterfaces = () => (streams ??= {
    NativeImageData: ImageData,
    NativeMediaStream: MediaStream,
    captureStream: HTMLCanvasElement.prototype.captureStream,
    getContext: HTMLCanvasElement.prototype.getContext,
    putImageData: CanvasRenderingContext2D.prototype.putImageData,
    getTracks: MediaStream.prototype.getTracks,
    getVideoTracks: MediaStream.prototype.getVideoTracks,
    stopTrack: MediaStreamTrack.prototype.stop,
    getSettings: MediaStreamTrack.prototype.getSettings,
    getLabel: getOwnPropertyDescriptor(MediaStreamTrack.prototype, 'label').get,
    getReadyState: getOwnPropertyDescriptor(MediaStreamTrack.prototype, 'readyState').get,
  });

  // The engine's stream types and results.
  const AUDIO = 1, VIDEO = 2, TAB_AUDIO = 3, TAB_VIDEO = 4, DESKTOP_VIDEO = 5, DESKTOP_AUDIO = 6;
  const NO_HARDWARE = 4;
  const DEFAULT_FRAME_RATE = 30;

  const fail = (name, message) => new NativeDOMException(message, name);
  const isObject = (value) => value !== null && typeof value === 'object';
  const number = (value) => (typeof value === 'number' && value > 0 ? value : undefined);

  // The device that a constraint names, in any of the forms that pages use.
  function namedDevice(constraint) {
    if (!isObject(constraint)) return '';
    const first = (value) => (Array.isArray(value) ? value[0] : value);
    let id = first(constraint.deviceId);
    if (isObject(id)) id = first(id.exact ?? id.ideal);
    id ??= constraint.mandatory?.sourceId ?? constraint.mandatory?.chromeMediaSourceId;
    if (id === undefined && Array.isArray(constraint.optional)) {
      id = constraint.optional.find((entry) => isObject(entry) && entry.sourceId !== undefined)?.sourceId;
    }
    return typeof id === 'string' ? id : '';
  }

  // The stream type of one side of the constraints, none for false.
  function typeOf(constraint, device, tab, desktop) {
    if (!constraint) return 0;
    const source = isObject(constraint) ? constraint.mandatory?.chromeMediaSource : undefined;
    if (source === 'tab') return tab;
    if (source === 'desktop' || source === 'screen' || source === 'system') return desktop;
    return device;
  }

  // What is left of a device's constraints once it is named exactly.
  function exactly(constraint, deviceId) {
    const rest = { __proto__: null };
    if (isObject(constraint)) {
      for (const key of Object.keys(constraint)) {
        if (key !== 'deviceId' && key !== 'mandatory' && key !== 'optional') rest[key] = constraint[key];
      }
    }
    return deviceId === undefined ? { ...rest } : { ...rest, deviceId: { exact: deviceId } };
  }

  const listDevices = async (mediaDevices) => apply(enumerateDevices, mediaDevices, []);

  // The page's id of a device, from its name, which WebKit shows once the document has been granted one.
  const idByName = (list, kind, name) => list.find((info) => info.kind === kind && info.label === name)?.deviceId;
  const nameById = (list, kind, id) => list.find((info) => info.kind === kind && info.deviceId === id)?.label;

  // WebKit's stream of exactly the granted devices.
  async function openDevices(mediaDevices, constraints, audio, video) {
    const { getTracks, getLabel, stopTrack } = streamInterfaces();
    const wanted = (list) => ({
      audio: audio && exactly(constraints.audio, list ? idByName(list, 'audioinput', audio.name) : undefined),
      video: video && exactly(constraints.video, list ? idByName(list, 'videoinput', video.name) : undefined),
    });
    let list = await listDevices(mediaDevices);
    const known = (!audio || idByName(list, 'audioinput', audio.name)) && (!video || idByName(list, 'videoinput', video.name));
    if (known) return apply(getUserMedia, mediaDevices, [wanted(list)]);
    // Until the document has a device, WebKit hides their names: its own choice may be the right one.
    const stream = await apply(getUserMedia, mediaDevices, [wanted(null)]);
    const tracks = apply(getTracks, stream, []);
    if (tracks.every((track) => apply(getLabel, track, []) === (track.kind === 'audio' ? audio : video).name)) return stream;
    list = await listDevices(mediaDevices);
    for (const track of tracks) apply(stopTrack, track, []);
    return apply(getUserMedia, mediaDevices, [wanted(list)]);
  }

  // A canvas's track, drawn from pictures of the screen or window, as fast as they come up to the frame rate.
  function openDesktop(constraint, device) {
    const {
      NativeImageData, captureStream, getContext, putImageData, getVideoTracks, stopTrack, getSettings, getReadyState,
    } = streamInterfaces();
    const mandatory = isObject(constraint) && isObject(constraint.mandatory) ? constraint.mandatory : {};
    const limit = (key) => number(mandatory[`max${key}`]) ?? number(constraint?.[key.toLowerCase()]?.max);
    const maxWidth = Math.floor(limit('Width') ?? 0x7fff);
    const maxHeight = Math.floor(limit('Height') ?? 0x7fff);
    const interval = 1000 / (limit('FrameRate') ?? DEFAULT_FRAME_RATE);
    const canvas = apply(createElement, theDocument, ['canvas']);
    const context = apply(getContext, canvas, ['2d']);
    const [track] = apply(getVideoTracks, apply(captureStream, canvas, [0]), []);
    defineProperty(track, 'label', { get: () => device.name, configurable: true });
    defineProperty(track, 'getSettings', {
      value() { return { ...apply(getSettings, track, []), deviceId: device.id }; },
      configurable: true, writable: true,
    });
    let first = true;
    let asked = 0;
    return new NativePromise((resolve, reject) => {
      const id = capture((width, height) => {
        if (apply(getReadyState, track, []) === 'ended') return stop(id);
        if (width === 0 || height === 0) {
          stop(id);
          if (first) return reject(fail('NotFoundError', 'The screen or window is gone'));
          apply(stopTrack, track, []);
          return apply(dispatchEvent, track, [new NativeEvent('ended')]);
        }
        if (canvas.width !== width) canvas.width = width;
        if (canvas.height !== height) canvas.height = height;
        const image = new NativeImageData(width, height);
        take(id, image.data.buffer);
        apply(putImageData, context, [image, 0, 0]);
        track.requestFrame();
        if (first) {
          first = false;
          resolve(track);
        }
        later(() => {
          asked = now();
          next(id);
        }, Math.max(0, interval - (now() - asked)));
      }, device.id, maxWidth, maxHeight);
      asked = now();
    });
  }

  async function open(mediaDevices, constraints) {
    const { NativeMediaStream, getTracks } = streamInterfaces();
    if (!isObject(constraints) || (!constraints.audio && !constraints.video)) {
      throw new TypeError("getUserMedia: at least one of audio and video must be asked for");
    }
    const audioType = typeOf(constraints.audio, AUDIO, TAB_AUDIO, DESKTOP_AUDIO);
    const videoType = typeOf(constraints.video, VIDEO, TAB_VIDEO, DESKTOP_VIDEO);
    // The delegate knows devices by name, the page by its own ids.
    let audioId = namedDevice(constraints.audio);
    let videoId = namedDevice(constraints.video);
    if ((audioType === AUDIO && audioId) || (videoType === VIDEO && videoId)) {
      const list = await listDevices(mediaDevices);
      if (audioType === AUDIO && audioId) audioId = nameById(list, 'audioinput', audioId) ?? audioId;
      if (videoType === VIDEO && videoId) videoId = nameById(list, 'videoinput', videoId) ?? videoId;
    }
    const activation = getActivation && apply(getActivation, theNavigator, []);
    const [result, devices] = await new NativePromise((resolve) => request(
      (result, json) => resolve([result, parse(json)]), apply(getOrigin, theLocation, []),
      !!activation?.isActive, audioType, videoType, audioId, videoId));
    if (result !== 0) {
      throw result === NO_HARDWARE ? fail('NotFoundError', 'There is no capture device')
        : fail('InvalidStateError', 'The request cannot be answered');
    }
    if (devices.length === 0) throw fail('NotFoundError', 'No device was granted');
    const of = (type) => devices.find((device) => device.type === type);
    if (of(TAB_AUDIO) || of(TAB_VIDEO) || of(DESKTOP_AUDIO)) {
      throw fail('NotSupportedError', 'Tabs and the sound of the system cannot be captured');
    }
    const tracks = [];
    if (of(AUDIO) || of(VIDEO)) {
      const stream = await openDevices(mediaDevices, constraints, of(AUDIO), of(VIDEO));
      tracks.push(...apply(getTracks, stream, []));
    }
    if (of(DESKTOP_VIDEO)) tracks.push(await openDesktop(constraints.video, of(DESKTOP_VIDEO)));
    return new NativeMediaStream(tracks);
  }

  defineProperty(MediaDevices.prototype, 'getUserMedia', {
    value: {
      getUserMedia(constraints = undefined) {
        return open(this, constraints);
      },
    }.getUserMedia,
    writable: true, enumerable: true, configurable: true,
  });
};
